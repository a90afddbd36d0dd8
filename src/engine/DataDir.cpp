#include "engine/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path& overridePath() {
    static fs::path folder;
    return folder;
}

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

fs::path DataDir::standardPath() {
    // Relative values are invalid under the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kGameFolder;
    fs::path home = homeFolder();
    if (home.empty()) {
        Log::warning("No home folder known; keeping game data in the current folder");
        std::error_code ec;
        home = fs::current_path(ec);
    }
    return home / ".local" / "share" / kGameFolder;
}

fs::path DataDir::path() {
    const fs::path& folder = overridePath();
    return folder.empty() ? standardPath() : folder;
}

void DataDir::setOverride(const fs::path& folder) {
    std::error_code ec;
    overridePath() = folder.empty() ? fs::path() : fs::absolute(folder, ec);
    if (ec) overridePath() = folder;
}

fs::path DataDir::ensure() {
    const fs::path folder = path();
    std::error_code created;
    fs::create_directories(folder, created);
    std::error_code checked;
    if (created || !fs::is_directory(folder, checked)) {
        const std::string why = created ? created.message() : "not a folder";
        Log::error("Cannot create the data folder " + folder.string() + " (" + why + ")");
    }
    return folder;
}

}  // namespace platform
