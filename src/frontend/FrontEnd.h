#pragma once
// The desktop window: opens SDL2 video (and audio), runs the main loop on an engine with the real
// frame time, draws the canvas letterboxed into the window, routes input, paces frames at the
// engine's target rate, and on request saves screenshots and state dumps.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

class MixerAudioDevice;

// Keys the app may take before the game's input sees them.
enum class AppKey { Space, Right, Back, Digit1, Digit2, Digit3 };

struct FrontEndOptions {
    int width = 0,
        height = 0;  // window size in screen coordinates; 0: 540 x 960 fitted to the screen
    bool fullscreen = false;
    std::filesystem::path screenshot;  // saved after the first frames or at `after`, then quit
    double after = -1;                 // game seconds before the screenshot (< 0: first frames)
    std::filesystem::path state;       // JSON state, written at exit and with each screenshot
    // Keep running after a screenshot would be due: screenshots and states are then taken on
    // SIGUSR1, so a script can drive the game and look at it between steps. The state is also
    // written after the first frame: from then on the game answers the signal.
    bool onSignal = false;
    bool stats = false;  // print start-up, frame and memory figures at exit
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // The app's own controls over the game (the replay's): keys it takes first (true: used), and
    // whether the game's clock stands still meanwhile (the window keeps drawing).
    std::function<bool(AppKey)> takeKey;
    std::function<bool()> holdClock;
};

class FrontEnd {
  public:
    // Opens the window; null, with the reason in `whyNot`, when there is no display.
    static std::unique_ptr<FrontEnd> open(const FrontEndOptions& options, std::string& whyNot);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Installs the mixer as the audio device, or leaves the silent one (and says so) when there
    // is no sound output. Call before the managers are created.
    void installAudio();
    // The main loop on `engine` until the window closes, the game quits or a signal asks to stop.
    // Returns the process exit code.
    int run(Engine& engine);

  private:
    explicit FrontEnd(const FrontEndOptions& options);
    struct Loop;
    void toggleFullScreen();  // F11

    FrontEndOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    MixerAudioDevice* mixer_ = nullptr;  // owned by the audio device slot while installed
    bool fullScreen_ = false;
    struct {
        int x = 0, y = 0, w = 540, h = 960;
    } windowed_;  // where the window was before full screen
};

}  // namespace platform::sdl
