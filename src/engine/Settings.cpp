#include "engine/Settings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/Log.h"
#include "engine/LogAddress.h"

// Defaults of the build; Settings.cmake passes the CMake cache values of the same names.
#ifndef LUDO_DEFAULT_COIN_PASSWORD
#define LUDO_DEFAULT_COIN_PASSWORD "402817593"
#endif
#ifndef LUDO_DEFAULT_COIN_SALT
#define LUDO_DEFAULT_COIN_SALT "402817593"
#endif
#ifndef LUDO_DEFAULT_COIN_IV
#define LUDO_DEFAULT_COIN_IV "qzwvmplixtrbeojg"
#endif
#ifndef LUDO_DEFAULT_DEBUG_CODE
#define LUDO_DEFAULT_DEBUG_CODE "tavn7352"
#endif

namespace platform {
namespace {

constexpr bool anyText(std::string_view) {
    return true;
}

constexpr bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The key derivation takes the salt as ASCII bytes and needs at least eight of them.
constexpr bool saltText(std::string_view text) {
    return text.size() >= 8 && isAscii(text);
}
// The initialisation vector is one AES block of ASCII bytes.
constexpr bool ivText(std::string_view text) {
    return text.size() == 16 && isAscii(text);
}

struct Entry {
    std::string_view key;
    std::string_view fallback;
    bool secret;
    bool (*accepts)(std::string_view);
    std::string_view rule;  // what `accepts` asks for, for the log
    bool address = false;   // logged without its user, password and query
};

// The one table of settings. A new setting is a line here (and, when the build should be able to
// set it, a macro above and a cache variable in Settings.cmake).
constexpr Entry kEntries[] = {
    {"coin.password", LUDO_DEFAULT_COIN_PASSWORD, true, anyText, "any text"},
    {"coin.salt", LUDO_DEFAULT_COIN_SALT, true, saltText, "at least 8 ASCII characters"},
    {"coin.iv", LUDO_DEFAULT_COIN_IV, true, ivText, "exactly 16 ASCII characters"},
    {"ads.direct.rewarded_unit", "house-rewarded", false, anyText, "any text"},
    {"ads.direct.interstitial_unit", "house-interstitial", false, anyText, "any text"},
    {"ads.direct.banner_unit", "house-banner", false, anyText, "any text"},
    {"remote.endpoint", "", false, anyText, "any text", true},
    {"remote.path.android", "GameJson/kelmora_android_v1.json", false, anyText, "any text"},
    {"remote.path.ios", "GameJson/kelmora_ios_v1.json", false, anyText, "any text"},
    {"remote.desktop_url", "", false, anyText, "any text", true},
    {"leaderboard.id", "coins", false, anyText, "any text"},
    {"leaderboard.ios_id", "coins", false, anyText, "any text"},
    {"debug.code", LUDO_DEFAULT_DEBUG_CODE, true, anyText, "any text"},
};

constexpr bool tableIsSound() {
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        if (!kEntries[i].accepts(kEntries[i].fallback)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kEntries[i].key == kEntries[j].key) return false;
    }
    return true;
}
static_assert(tableIsSound(), "a settings key is repeated or its default breaks its own rule");

const Entry* find(std::string_view key) {
    for (const Entry& entry : kEntries)
        if (entry.key == key) return &entry;
    return nullptr;
}

struct State {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> overrides;
};

State& state() {
    static State s;
    return s;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Checks and stores one value; `where` prefixes the warnings ("settings.ini line 4: ").
bool apply(std::string_view key, std::string_view value, const std::string& where) {
    const Entry* entry = find(key);
    if (!entry) {
        Log::warning(where + "unknown setting \"" + std::string(key) + "\" ignored");
        return false;
    }
    if (!entry->accepts(value)) {
        Log::warning(where + "setting \"" + std::string(key) + "\" must be " +
                     std::string(entry->rule) + "; ignored");
        return false;
    }
    {
        std::lock_guard lock(state().mutex);
        state().overrides.insert_or_assign(std::string(key), std::string(value));
    }
    std::string line = where + "setting \"" + std::string(key) + "\" = ";
    if (entry->secret) {
        line += "(hidden)";
    } else {
        line += '"';
        line += entry->address ? addressForLog(value) : std::string(value);
        line += '"';
    }
    Log::info(line);
    return true;
}

}  // namespace

std::string Settings::get(std::string_view key) {
    const Entry* entry = find(key);
    if (!entry) {
        Log::warning("Unknown setting \"" + std::string(key) + "\" read");
        return {};
    }
    std::lock_guard lock(state().mutex);
    const auto& overrides = state().overrides;
    auto it = overrides.find(key);
    return it != overrides.end() ? it->second : std::string(entry->fallback);
}

bool Settings::isKnown(std::string_view key) {
    return find(key) != nullptr;
}

bool Settings::isSecret(std::string_view key) {
    const Entry* entry = find(key);
    return entry && entry->secret;
}

std::vector<std::string_view> Settings::keys() {
    std::vector<std::string_view> result;
    for (const Entry& entry : kEntries)
        result.push_back(entry.key);
    return result;
}

bool Settings::set(std::string_view key, std::string_view value) {
    return apply(key, value, {});
}

void Settings::reset() {
    std::lock_guard lock(state().mutex);
    state().overrides.clear();
}

bool Settings::load(const std::filesystem::path& file) {
    reset();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::info("No settings file " + file.string() + "; using the built-in settings");
        return false;
    }
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        Log::warning("Cannot read settings file " + file.string() +
                     "; using the built-in settings");
        return false;
    }
    const std::string name = file.filename().string();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        text = trim(text);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        const std::string where = name + " line " + std::to_string(number) + ": ";
        const auto equals = text.find('=');
        // The line itself is never echoed: it may hold a secret.
        if (equals == std::string_view::npos) {
            Log::warning(where + "no '=' on the line; ignored");
            continue;
        }
        const std::string_view key = trim(text.substr(0, equals));
        std::string_view value = trim(text.substr(equals + 1));
        if (key.empty()) {
            Log::warning(where + "no key before '='; ignored");
            continue;
        }
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        apply(key, value, where);
    }
    if (in.bad()) Log::warning("Reading settings file " + file.string() + " failed part way");
    return true;
}

}  // namespace platform
