#pragma once
// Application facilities: screen size, platform identity, system language, reachability, the back
// key, pause and quit. Game code reads them here; the front end and tests set them.
#include <functional>
#include <optional>
#include <string>

#include "engine/Controls.h"

namespace platform {

enum class RuntimePlatform { Android, IPhone, Editor, Desktop };
enum class SystemLanguage { English, Turkish, German, Other };

class App {
  public:
    static int screenWidth;
    static int screenHeight;
    static bool keepScreenAwake;
    static RuntimePlatform platform;

    static SystemLanguage systemLanguage();
    static void setSystemLanguage(std::optional<SystemLanguage> language);  // empty: ask the system
    // From a locale name such as "tr_TR.UTF-8" or "de".
    static SystemLanguage languageFromLocale(const std::string& locale);

    // Desktop: some interface other than loopback is up. Tests set it.
    static bool internetReachable();
    static void setInternetReachable(std::optional<bool> reachable);

    // The device's back key (Escape on desktop): down for the one frame after it was pressed.
    static void pressBackKey();
    static bool backKeyDown();

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void resetQuit() { quitRequested_ = false; }

    // Pause (true) and resume (false) of the application: focus loss, minimising.
    static Event<bool>& onPause();
    static void setPaused(bool paused);

  private:
    static bool quitRequested_;
};

}  // namespace platform
