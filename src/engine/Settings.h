#pragma once
// Build settings: the values a build is configured with (the coin key material, and later ad unit
// identifiers, endpoints and the like). Each has a compiled-in default, which the CMake cache can
// change at configure time; `key = value` lines of settings.ini in the data folder override them
// at run time.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
  public:
    static constexpr std::string_view kFileName = "settings.ini";

    // The value of a known key; an empty text, after a warning, for an unknown one.
    static std::string get(std::string_view key);
    static bool isKnown(std::string_view key);
    // Secrets never have their values written to the log.
    static bool isSecret(std::string_view key);
    static std::vector<std::string_view> keys();

    // Back to the defaults, then applies the file's lines. Blank lines and lines starting with
    // '#' or ';' are skipped; a value may be put in double quotes to keep outer spaces. Unknown
    // keys, lines without '=' and values a key does not accept are ignored with a warning.
    // Returns false when the file is missing or unreadable (the defaults then hold).
    static bool load(const std::filesystem::path& file);
    // Overrides one key; false, after a warning, for an unknown key or a value it does not accept.
    static bool set(std::string_view key, std::string_view value);
    // Every key back to its default.
    static void reset();
};

}  // namespace platform
