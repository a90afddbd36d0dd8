#include "services/CloudInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/LogAddress.h"
#include "engine/Settings.h"
#include "services/AdManager.h"

namespace services {

using platform::Log;
using Json = nlohmann::json;

CloudInfo* CloudInfo::instance = nullptr;

namespace {

using Info = CloudInfo::TalvikGamesInfo;

struct BoolMember {
    const char* name;
    bool Info::*field;
};
struct TextMember {
    const char* name;
    std::optional<std::string> Info::*field;
};

constexpr std::array<BoolMember, 5> kBools{{
    {"IS_ADJUST_ENABLED", &Info::IS_ADJUST_ENABLED},
    {"REWARDED_AFTER_WRONG_MOVE_ENABLED", &Info::REWARDED_AFTER_WRONG_MOVE_ENABLED},
    {"IS_ADMOST_ACTIVE", &Info::IS_ADMOST_ACTIVE},
    {"IS_ADMOST_ANDROID_IN_APP_TRACKING", &Info::IS_ADMOST_ANDROID_IN_APP_TRACKING},
    {"IS_ADMOST_IOS_IN_APP_TRACKING", &Info::IS_ADMOST_IOS_IN_APP_TRACKING},
}};
constexpr std::array<TextMember, 8> kTexts{{
    {"ANDROID_APP_ID", &Info::ANDROID_APP_ID},
    {"IOS_APP_ID", &Info::IOS_APP_ID},
    {"ANDROID_INTERSTITIAL_ID", &Info::ANDROID_INTERSTITIAL_ID},
    {"IOS_INTERSTITIAL_ID", &Info::IOS_INTERSTITIAL_ID},
    {"ANDROID_REWARDED_ID", &Info::ANDROID_REWARDED_ID},
    {"IOS_REWARDED_ID", &Info::IOS_REWARDED_ID},
    {"ANDROID_BANNER_ID", &Info::ANDROID_BANNER_ID},
    {"IOS_BANNER_ID", &Info::IOS_BANNER_ID},
}};

bool isMemberName(const std::string& key) {
    return std::any_of(kBools.begin(), kBools.end(), [&](auto& m) { return key == m.name; }) ||
           std::any_of(kTexts.begin(), kTexts.end(), [&](auto& m) { return key == m.name; });
}

bool acceptableText(const std::string& text) {
    if (text.size() > Info::kMaxTextLength) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Whether `t` is exactly one number as JSON writes it.
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// The reader refuses a whole document for one number beyond a double's range, wherever it
// stands; no member we read is a number, so such a number is written as 0 instead. Everything
// else, malformed numbers included, is left for the reader to judge.
std::string withNumbersInRange(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) ||
                std::string_view("+-.eE").find(text[end]) != std::string_view::npos))
            ++end;
        const std::string_view token = text.substr(i, end - i);
        double value = 0;
        const bool outOfRange =
            isJsonNumber(token) &&
            std::from_chars(token.data(), token.data() + token.size(), value).ec ==
                std::errc::result_out_of_range;
        out += outOfRange ? std::string_view("0") : token;
        i = end;
    }
    return out;
}

std::string joinUrl(const std::string& endpoint, const std::string& path) {
    if (endpoint.empty() || endpoint.back() == '/') return endpoint + path;
    return endpoint + "/" + path;
}

}  // namespace

std::optional<Info> Info::fromJson(std::string_view text) {
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        return std::nullopt;
    // Only the top-level members we know are kept; nested values and other members are skipped
    // while parsing, so what is kept stays small whatever the document holds.
    const Json::parser_callback_t keep = [](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth >= 1 && (event == Json::parse_event_t::object_start ||
                           event == Json::parse_event_t::array_start))
            return false;
        if (depth == 1 && event == Json::parse_event_t::key)
            return parsed.is_string() && isMemberName(parsed.get_ref<const std::string&>());
        return true;
    };
    // JSON holds no NUL byte; the reader would stop at one and take what comes before.
    if (text.find('\0') != std::string_view::npos)
        throw std::runtime_error("the document is not JSON");
    const std::string readable = withNumbersInRange(text);
    const Json document = Json::parse(readable.begin(), readable.end(), keep, false);
    if (document.is_discarded()) throw std::runtime_error("the document is not JSON");
    if (!document.is_object()) throw std::runtime_error("the document is not a JSON object");

    Info info;
    for (const BoolMember& m : kBools) {
        auto it = document.find(m.name);
        if (it == document.end()) continue;
        if (it->is_boolean())
            info.*m.field = it->get<bool>();
        else
            Log::warning(std::string("Remote configuration: ") + m.name + " is not a boolean");
    }
    for (const TextMember& m : kTexts) {
        auto it = document.find(m.name);
        if (it == document.end()) continue;
        if (it->is_string() && acceptableText(it->get_ref<const std::string&>()))
            info.*m.field = it->get<std::string>();
        else
            Log::warning(std::string("Remote configuration: ") + m.name +
                         " is not an identifier; read as missing");
    }
    return info;
}

CloudInfo::~CloudInfo() {
    if (instance == this) instance = nullptr;
}

#ifndef LUDO_DATA_FROM_BIN
#define LUDO_DATA_FROM_BIN "../share/ludo"
#endif

std::string CloudInfo::bundledDocumentUrl() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Installed: the data folder where the install layout puts it from the program's folder
    // (<prefix>/bin/ludo and <prefix>/share/ludo by default).
    const fs::path installed = exe.parent_path() / LUDO_DATA_FROM_BIN / kBundledFileName;
    if (fs::is_regular_file(installed, ec))
        return platform::Http::fileUrl(fs::weakly_canonical(installed, ec));
    // In the build tree: data/ beside the build's top folder or at the top of the source tree,
    // a few folders above the program.
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
        for (const fs::path& candidate :
             {dir / "share" / "ludo" / kBundledFileName, dir / "data" / kBundledFileName}) {
            if (fs::is_regular_file(candidate, ec)) return platform::Http::fileUrl(candidate);
        }
        if (dir == dir.root_path()) break;
    }
    return {};
}

std::string CloudInfo::documentUrl() {
    using platform::RuntimePlatform;
    const std::string endpoint = platform::Settings::get("remote.endpoint");
    switch (platform::App::platform) {
        case RuntimePlatform::Android:
        case RuntimePlatform::Editor:
            return joinUrl(endpoint, platform::Settings::get("remote.path.android"));
        case RuntimePlatform::IPhone:
            return joinUrl(endpoint, platform::Settings::get("remote.path.ios"));
        case RuntimePlatform::Desktop:
            break;
    }
    const std::string desktop = platform::Settings::get("remote.desktop_url");
    return desktop.empty() ? bundledDocumentUrl() : desktop;
}

void CloudInfo::Awake() {
    if (instance == nullptr) instance = this;
    const bool phone = platform::App::platform != platform::RuntimePlatform::Desktop;
    if (phone && platform::Settings::get("remote.endpoint").empty())
        Log::warning("Remote configuration: no endpoint set; the ad networks stay off");
    // Elsewhere a value set in the scene is kept.
    if (phone || info_url.empty()) info_url = documentUrl();
    Log::info("Remote configuration document: " + platform::shortAddressForLog(info_url));
}

void CloudInfo::Start() {
    download_ = StartCoroutine(LoadTextInfoFromTalvikGames());
}

void CloudInfo::CheckForLatestInfo() {
    StopCoroutine(download_);
    download_ = StartCoroutine(LoadTextInfoFromTalvikGames());
}

platform::Routine CloudInfo::LoadTextInfoFromTalvikGames() {
    const auto request = platform::Http::get(info_url, httpOptions);
    // A plain pointer in the condition: g++ 12 destroys a non-trivial temporary of a co_await
    // expression twice. `request` itself lives in the routine's frame.
    const platform::HttpRequest* pending = request.get();
    co_await platform::waitUntil([pending] { return pending->done(); });
    isInfoLoaded = true;
    const platform::HttpResponse& response = request->response();
    // One warning for every answer refused or empty, the reason first: the address comes from a
    // setting and may be long.
    const std::string address = " (" + platform::shortAddressForLog(info_url) + ")";
    if (!response.ok)
        Log::warning("Remote configuration not downloaded: " +
                     (info_url.empty() ? std::string("the document shipped with the game is not "
                                                     "where the program is")
                                       : response.error) +
                     "; the ad networks stay off" + address);
    else if (response.body.empty())
        Log::warning("Remote configuration refused: the answer is empty; the ad networks stay off" +
                     address);
    info_string_from_webSite = response.ok ? response.body : std::string();
    LoadTalvikGamesContent();
    if (isHouseAdsInited) Log::info("Remote configuration read" + address);
}

void CloudInfo::LoadTalvikGamesContent() {
    try {
        cloud_info = TalvikGamesInfo::fromJson(info_string_from_webSite);
        AdManager* ads = AdManager::instance;
        if (ads == nullptr) throw std::runtime_error("no advertising facade");
        ads->InitAdProperties();
        isHouseAdsInited = true;
        ads->InitAds();
    } catch (const std::exception& e) {
        // The game goes on without advertising; a document that arrived but was refused says
        // why in one line (a failed download has said so already).
        if (!info_string_from_webSite.empty())
            Log::warning(std::string("Remote configuration refused: ") + e.what() +
                         "; the ad networks stay off (" + platform::shortAddressForLog(info_url) +
                         ")");
    } catch (...) {
        // The game goes on without advertising.
    }
}

}  // namespace services
