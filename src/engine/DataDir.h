#pragma once
// The game's data folder: where the key-value store and the settings file live.
#include <filesystem>
#include <string_view>

namespace platform {

class DataDir {
  public:
    static constexpr std::string_view kGameFolder = "ludo";

    // $XDG_DATA_HOME/ludo when XDG_DATA_HOME is an absolute path, else ~/.local/share/ludo.
    static std::filesystem::path standardPath();
    // The override when one is set, else standardPath().
    static std::filesystem::path path();
    // Puts the data folder elsewhere (the --data-dir option, tests); an empty path clears it.
    // A relative path is taken from the current folder at the time of the call.
    static void setOverride(const std::filesystem::path& folder);
    static void clearOverride() { setOverride({}); }
    // path(), created with its parents when missing. When it cannot be created the path is still
    // returned, after an error line in the log; the store then falls back to memory.
    static std::filesystem::path ensure();
    // A file inside path().
    static std::filesystem::path file(std::string_view name) { return path() / name; }
};

}  // namespace platform
