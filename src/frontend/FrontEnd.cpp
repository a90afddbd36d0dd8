#include "frontend/FrontEnd.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "frontend/Input.h"
#include "frontend/Mixer.h"
#include "frontend/Pictures.h"
#include "frontend/Png.h"
#include "frontend/Renderer.h"
#include "frontend/StateDump.h"
#include "frontend/WindowFit.h"

namespace platform::sdl {

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
volatile std::sig_atomic_t g_dumpSignal = 0;

extern "C" void onQuitSignal(int) {
    g_quitSignal = 1;
}
extern "C" void onDumpSignal(int) {
    g_dumpSignal = 1;
}

// Installs the handlers for one run and puts the old ones back after it.
class SignalScope {
  public:
    SignalScope() {
        g_quitSignal = 0;
        g_dumpSignal = 0;
        install(SIGINT, onQuitSignal, oldInt_);
        install(SIGTERM, onQuitSignal, oldTerm_);
        install(SIGUSR1, onDumpSignal, oldUsr1_);
    }
    ~SignalScope() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGUSR1, &oldUsr1_, nullptr);
    }
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;

  private:
    static void install(int sig, void (*fn)(int), struct sigaction& old) {
        struct sigaction sa {};
        sa.sa_handler = fn;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, &old);
    }
    struct sigaction oldInt_ {
    }, oldTerm_{}, oldUsr1_{};
};

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

long maxResidentKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

SDL_Surface* iconSurface() {
    const Image icon = drawPictureAt("app_icon", 128, 128);
    if (icon.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < 128; ++y)
        std::copy_n(
            icon.pixels().data() + y * 128, 128,
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch));
    return s;
}

}  // namespace

FrontEnd::FrontEnd(const FrontEndOptions& options) : options_(options) {}

std::unique_ptr<FrontEnd> FrontEnd::open(const FrontEndOptions& options, std::string& whyNot) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool chosenDriver = driver != nullptr && *driver != '\0';
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!chosenDriver && (x11 == nullptr || *x11 == '\0') &&
        (wayland == nullptr || *wayland == '\0')) {
        whyNot = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // Pictures, screenshots and canvases are big short-lived blocks: a fixed threshold keeps
    // them mapped apart from the heap, so each one goes back to the system when freed instead
    // of leaving the heap larger after every capture or resize.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The software renderer presents straight to the window (X11 shared memory) rather than
    // through a GL texture, which under Xvfb would run on the CPU twice.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        whyNot = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The renderer draws in painter's order and never tests depth or stencil: an OpenGL context
    // without those buffers spares a window-sized buffer or two in the driver.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    std::unique_ptr<FrontEnd> fe(new FrontEnd(options));
    const WindowSize wanted{options.width > 0 ? options.width : 540,
                            options.height > 0 ? options.height : 960};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    // A short screen: keep the shape asked for and fit it.
    const WindowSize fitted = fitWindow(wanted, {usable.w, usable.h});
    if (!(fitted == wanted))
        Log::info("window " + std::to_string(wanted.w) + "x" + std::to_string(wanted.h) +
                  " fitted to the screen's usable " + std::to_string(usable.w) + "x" +
                  std::to_string(usable.h) + ": " + std::to_string(fitted.w) + "x" +
                  std::to_string(fitted.h));
    const int w = fitted.w, h = fitted.h;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    fe->fullScreen_ = options.fullscreen;
    fe->window_ =
        SDL_CreateWindow("Ludo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (fe->window_ == nullptr) {
        whyNot = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;  // the destructor quits SDL
    }
    SDL_SetWindowMinimumSize(fe->window_, 270, 480);
    if (SDL_Surface* icon = iconSurface()) {
        SDL_SetWindowIcon(fe->window_, icon);
        SDL_FreeSurface(icon);
    }
    fe->renderer_ = SDL_CreateRenderer(
        fe->window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (fe->renderer_ == nullptr)
        fe->renderer_ =
            SDL_CreateRenderer(fe->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (fe->renderer_ == nullptr) {
        whyNot = std::string("no renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(fe->renderer_, &info);
    Log::info(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name +
              " renderer");
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(fe->renderer_, &ow, &oh);
    App::screenWidth = ow;
    App::screenHeight = oh;
    SDL_StopTextInput();  // off until a text field takes the focus
    return fe;
}

FrontEnd::~FrontEnd() {
    if (mixer_ != nullptr && &AudioDevice::current() == mixer_) {
        // The mixer goes before SDL does; the managers that played on it are gone by now.
        AudioDevice::install(nullptr);
    }
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void FrontEnd::toggleFullScreen() {
    // Full screen is a borderless window over the whole display, set by position and size:
    // that holds with or without a window manager (one that ignores a full-screen request
    // would leave the window small while SDL reports the display's size). The drawable's real
    // size is read every frame.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) SDL_SetWindowFullscreen(window_, 0);
    if (!fullScreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullScreen_ = !fullScreen_;
}

void FrontEnd::installAudio() {
    auto device = MixerAudioDevice::open();
    if (!device) return;  // the silent device stays, and open() said why
    // The slot owns the device from here; we keep a view to pump it each frame.
    mixer_ = device.get();
    AudioDevice::install(std::move(device));
}

int FrontEnd::run(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    SignalScope signals;
    SceneRenderer scene(renderer_);
    InputRouter input(engine.root());
    bool textInput = false;
    bool minimised = false, unfocused = false, paused = false;
    bool quit = false;
    std::int64_t frames = 0;
    bool shotTaken = false;
    double cpuMark = -1;
    Clock::time_point wallMark, wallEnd;
    double cpuEnd = -1, residentEnd = 0;
    std::int64_t framesEnd = 0;
    bool warmedUp = false;
    std::int64_t cpuMarkFrame = 0;
    double firstFrameMs = -1;

    auto output = [&] {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_GetWindowSize(window_, &ww, &wh);
        DumpView v;
        v.box = fitCanvas(ow, oh, engine.canvasScaler);
        v.pointsPerPixel = ow > 0 ? static_cast<float>(ww) / static_cast<float>(ow) : 1.0f;
        return v;
    };
    auto toCanvas = [&](float windowX, float windowY) {
        const DumpView v = output();
        return v.box.toCanvas({windowX / v.pointsPerPixel, windowY / v.pointsPerPixel});
    };
    // A screenshot or state asked for on the command line and not written fails the run.
    bool outputFailed = false;
    auto writeState = [&] {
        if (options_.state.empty()) return;
        std::string why;
        if (!writeJsonFile(options_.state, describeState(engine.root(), output()), &why)) {
            Log::error("could not write the state to " + options_.state.string() + ": " + why);
            outputFailed = true;
        }
    };
    // The canvas at its reference size, whatever the window's, written as it is read.
    auto screenshot = [&](const Overlay& overlay) {
        if (options_.screenshot.empty()) return;
        std::string why;
        auto file = openImageFile(options_.screenshot, static_cast<int>(kCanvasWidth),
                                  static_cast<int>(kCanvasHeight), &why);
        if (file == nullptr || !scene.capture(engine.root(), engine.time(), overlay, *file)) {
            Log::error("could not write the screenshot to " + options_.screenshot.string() +
                       (why.empty() ? std::string() : ": " + why));
            outputFailed = true;
        } else {
            Log::info("screenshot saved to " + options_.screenshot.string());
        }
    };
    auto setPaused = [&] {
        const bool now = minimised || unfocused;
        if (now != paused) {
            paused = now;
            App::setPaused(paused);
        }
    };

    Sint64 finger = -1;
    // A frame is drawn only when something on screen may have changed: the scene's fingerprint,
    // what moves by itself, input, or the window.
    bool dirty = true;
    std::uint64_t drawnSignature = 0;
    std::int64_t drawn = 0, drawnBefore = 0;
    int stillFrames = 0;
    constexpr double kStillFrameSeconds = 1.0 / 15;
    // The app's own controls (the replay's) take their keys before the game does.
    auto takenByApp = [&](SDL_Keycode k) {
        if (!options_.takeKey) return false;
        if (k == SDLK_SPACE) return options_.takeKey(AppKey::Space);
        if (k == SDLK_RIGHT) return options_.takeKey(AppKey::Right);
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return options_.takeKey(AppKey::Back);
        if (k >= SDLK_1 && k <= SDLK_3)
            return options_.takeKey(
                static_cast<AppKey>(static_cast<int>(AppKey::Digit1) + (k - SDLK_1)));
        return false;
    };
    auto handle = [&](const SDL_Event& ev) {
        if (ev.type != SDL_MOUSEMOTION || (ev.motion.state & SDL_BUTTON_LMASK)) dirty = true;
        switch (ev.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        unfocused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        unfocused = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised = false;
                        break;
                    default:
                        break;
                }
                setPaused();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    input.pointerDown(
                        toCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID && (ev.motion.state & SDL_BUTTON_LMASK))
                    input.pointerMove(
                        toCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    input.pointerUp(
                        toCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger plays; touch positions come as fractions of the window.
                if (ev.type == SDL_FINGERDOWN && finger < 0) finger = ev.tfinger.fingerId;
                if (ev.tfinger.fingerId != finger) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                const Vec2 at = toCanvas(ev.tfinger.x * static_cast<float>(ww),
                                         ev.tfinger.y * static_cast<float>(wh));
                if (ev.type == SDL_FINGERDOWN) input.pointerDown(at);
                if (ev.type == SDL_FINGERMOTION) input.pointerMove(at);
                if (ev.type == SDL_FINGERUP) {
                    input.pointerUp(at);
                    finger = -1;
                }
                break;
            }
            case SDL_TEXTINPUT:
                input.text(ev.text.text);
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = ev.key.keysym.sym;
                const bool repeat = ev.key.repeat != 0;
                if (!repeat && takenByApp(k)) break;
                if (k == SDLK_F11 && !repeat) {
                    toggleFullScreen();
                    dirty = true;
                } else if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !repeat) {
                    input.key(Key::Back);
                } else if (k == SDLK_SPACE && !repeat) {
                    input.key(Key::Space);
                } else if (k == SDLK_TAB) {
                    input.key((ev.key.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab);
                } else if (k == SDLK_LEFT) {
                    input.key(Key::Left);
                } else if (k == SDLK_RIGHT) {
                    input.key(Key::Right);
                } else if (k == SDLK_UP) {
                    input.key(Key::Up);
                } else if (k == SDLK_DOWN) {
                    input.key(Key::Down);
                } else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && !repeat) {
                    input.key(Key::Enter);
                } else if (k == SDLK_BACKSPACE) {
                    input.key(Key::Backspace);
                } else if (!repeat && k >= SDLK_1 && k <= SDLK_4) {
                    input.digit(static_cast<int>(k - SDLK_0));
                } else if (!repeat && k >= SDLK_KP_1 && k <= SDLK_KP_4) {
                    input.digit(static_cast<int>(k - SDLK_KP_1) + 1);
                }
                break;
            }
            default:
                break;
        }
    };

    const double target = 1.0 / std::max(1, engine.targetFrameRate);
    if (options_.fullscreen) {
        // Opened full screen: leaving it goes to the usual window.
        windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960};
    }
    auto last = Clock::now();
    auto deadline = last;
    while (!quit) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            handle(ev);
        if (g_quitSignal) quit = true;
        if (quit) break;
        if (minimised && options_.screenshot.empty() && !g_dumpSignal) {
            // Nothing to show: wait for the window to come back without spinning.
            SDL_WaitEventTimeout(nullptr, 250);
            last = deadline = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        // A stall (a dragged window, a slow disk) must not jump the game ahead.
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
        last = now;
        if (!options_.holdClock || !options_.holdClock()) engine.step(dt);
        if (mixer_ != nullptr) mixer_->update();
        if (App::quitRequested()) break;

        const DumpView view = output();
        App::screenWidth = view.box.outputWidth;
        App::screenHeight = view.box.outputHeight;

        bool dueShot = false;
        if (!options_.screenshot.empty() && !options_.onSignal && !shotTaken)
            dueShot = options_.after < 0 ? frames >= 5 : engine.time() >= options_.after;
        const bool dump = g_dumpSignal != 0;
        if (dump) g_dumpSignal = 0;
        const Overlay overlay{input.highlighted(), input.pressed(), input.focused(),
                              input.allSelected()};
        if (dueShot && cpuMark >= 0) {
            // The run's figures stop before the closing screenshot, which is not the game's.
            cpuEnd = cpuSeconds();
            wallEnd = Clock::now();
            framesEnd = frames;
            residentEnd = residentMb();
        }
        if (dueShot || dump) {
            screenshot(overlay);
            writeState();
            dirty = true;  // the screenshot drew into its own target
        }

        std::uint64_t signature = sceneSignature(engine.root());
        for (const void* p :
             {static_cast<const void*>(overlay.highlighted),
              static_cast<const void*>(overlay.pressed), static_cast<const void*>(overlay.focused)})
            signature = signature * 31 + reinterpret_cast<std::uintptr_t>(p);
        signature = signature * 31 + static_cast<std::uint64_t>(overlay.allSelected) +
                    static_cast<std::uint64_t>(view.box.outputWidth) * 7919 +
                    static_cast<std::uint64_t>(view.box.outputHeight);
        if (dirty || signature != drawnSignature || scene.animating()) {
            scene.setPixelScale(view.box.scale);
            if (scene.update(engine.root(), view.box, engine.time(), overlay, dirty)) {
                SDL_RenderPresent(renderer_);
                ++drawn;
            }
            drawnSignature = signature;
            dirty = false;
        }
        scene.tidy(engine.time());
        if (frames == 0) {
            firstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - options_.started).count();
            Log::info("first frame after " + std::to_string(std::lround(firstFrameMs)) + " ms");
            // The first state tells a script the game is up and listening for its signals.
            if (options_.onSignal) writeState();
        }
        ++frames;
        // The figures start once the start-up work is done: 120 frames in, pictures warmed up.
        if (cpuMark < 0 && frames >= 120 && warmedUp) {
            cpuMark = cpuSeconds();
            cpuMarkFrame = frames;
            wallMark = Clock::now();
        }
        if (dueShot) {
            shotTaken = true;
            quit = true;
        }
        if (input.editing() != textInput) {
            textInput = input.editing();
            if (textInput)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }

        // Frame pacing: sleep to the next frame's deadline (vsync, when it works, has usually
        // used the time up already). A screen that has not changed for half a second is looked
        // at less often, and any input wakes it at once.
        stillFrames = drawn == drawnBefore ? stillFrames + 1 : 0;
        drawnBefore = drawn;
        const bool still = stillFrames > 30;
        deadline += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(still ? kStillFrameSeconds : target));
        // Spare time draws the pictures of panels not shown yet, one at a time.
        while (!warmedUp && deadline - Clock::now() > std::chrono::milliseconds(6))
            warmedUp = !scene.warmUp();
        const auto after = Clock::now();
        if (after < deadline) {
            const double wait = std::chrono::duration<double, std::milli>(deadline - after).count();
            if (still)
                SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
            else
                SDL_Delay(static_cast<Uint32>(wait));
        } else if (after - deadline > std::chrono::duration<double>(target * 2)) {
            deadline = after;  // far behind: start the grid again rather than rush
        }
    }
    writeState();
    if (options_.stats) {
        if (cpuEnd < 0) {
            cpuEnd = cpuSeconds();
            wallEnd = Clock::now();
            framesEnd = frames;
            residentEnd = residentMb();
        }
        const double cpu = cpuMark >= 0 && framesEnd > cpuMarkFrame
                               ? (cpuEnd - cpuMark) / static_cast<double>(framesEnd - cpuMarkFrame)
                               : -1;
        const double wall = std::chrono::duration<double>(wallEnd - wallMark).count();
        const double core = cpuMark >= 0 && wall > 0 ? (cpuEnd - cpuMark) / wall : -1;
        const SceneRenderer::Kept kept = scene.kept();
        constexpr double kMb = 1024.0 * 1024.0;
        std::printf(
            "frames %lld (%lld drawn), first frame %.0f ms, cpu %.2f ms/frame (%.1f %% of a "
            "core), resident %.1f MB (at most %.1f MB; the renderer keeps %.1f MB: pictures "
            "%.1f, canvas %.1f, texts %.1f), pictures drawn in %.0f ms\n",
            static_cast<long long>(frames), static_cast<long long>(drawn), firstFrameMs,
            cpu * 1000.0, core * 100.0, residentEnd, static_cast<double>(maxResidentKb()) / 1024.0,
            static_cast<double>(kept.total()) / kMb, static_cast<double>(kept.pictures) / kMb,
            static_cast<double>(kept.canvas) / kMb, static_cast<double>(kept.texts) / kMb,
            scene.pictureSeconds() * 1000.0);
        std::fflush(stdout);
    }
    return outputFailed ? 1 : 0;
}

}  // namespace platform::sdl
