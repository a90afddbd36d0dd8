#include "engine/App.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>
#include <cstdlib>

#include "engine/Engine.h"

namespace platform {
namespace {
std::optional<SystemLanguage> g_language;
std::optional<bool> g_reachable;
// The frame of the engine the key counts in: a later engine restarts its frame count.
std::uint64_t g_backKeyEngine = 0;
std::int64_t g_backKeyFrame = -1;
}  // namespace

int App::screenWidth = 1080;
int App::screenHeight = 1920;
bool App::keepScreenAwake = false;
RuntimePlatform App::platform = RuntimePlatform::Desktop;
bool App::quitRequested_ = false;

SystemLanguage App::languageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code == "tr") return SystemLanguage::Turkish;
    if (code == "en" || code == "c" || code == "posix" || code.empty())
        return SystemLanguage::English;
    if (code == "de") return SystemLanguage::German;
    return SystemLanguage::Other;
}

SystemLanguage App::systemLanguage() {
    if (g_language) return *g_language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') return languageFromLocale(v);
    }
    return SystemLanguage::English;
}

void App::setSystemLanguage(std::optional<SystemLanguage> language) {
    g_language = language;
}

bool App::internetReachable() {
    if (g_reachable) return *g_reachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
        up = a->ifa_addr != nullptr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

void App::setInternetReachable(std::optional<bool> reachable) {
    g_reachable = reachable;
}

void App::pressBackKey() {
    if (auto* engine = Engine::currentOrNull()) {
        g_backKeyEngine = engine->id();
        g_backKeyFrame = engine->frame() + 1;
        engine->requestFrame();
    }
}

bool App::backKeyDown() {
    auto* engine = Engine::currentOrNull();
    return engine != nullptr && engine->id() == g_backKeyEngine &&
           engine->frame() == g_backKeyFrame;
}

Event<bool>& App::onPause() {
    static Event<bool> event;
    return event;
}

void App::setPaused(bool paused) {
    onPause()(paused);
}

}  // namespace platform
