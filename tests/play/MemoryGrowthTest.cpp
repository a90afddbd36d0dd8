// An hour of play in the window's renderer: random presses through every screen on the virtual
// clock, the canvas updated every game second, 500 full-size captures and 200 window sizes. What
// the renderer keeps and what the process holds stay flat once every screen has been seen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "frontend/Renderer.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace {

using platform::Element;
using namespace platform::sdl;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed memory is held back on purpose: RSS says nothing
#else
constexpr bool kSanitized = false;
#endif

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A capture's rows, counted and let go.
class CountedRows : public ImageWriter {
  public:
    bool rows(std::span<const std::uint32_t> argb) override {
        pixels += argb.size();
        return true;
    }
    bool finish() override { return pixels == 1080u * 1920u; }
    std::size_t pixels = 0;
};

void pressable(Element& e, std::vector<Element*>& out) {
    if (!e.activeSelf()) return;
    if (e.button && e.button->enabled && e.button->interactable) out.push_back(&e);
    for (const auto& c : e.children())
        pressable(*c, out);
}

TEST(RendererMemory, StaysFlatOverAnHourWithCapturesAndResizes) {
    auto previousDevice =
        platform::AudioDevice::install(std::make_unique<platform::SilentAudioDevice>());
    platform::App::setInternetReachable(false);
    platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
    {
        app::Game game(app::Game::Options{11});
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        {
            SceneRenderer scene(renderer);
            Letterbox box = fitCanvas(540, 960);
            std::mt19937 presses(11);
            constexpr int kSeconds = 3600;
            std::size_t keptAtWarm = 0, residentAtWarm = 0, keptMost = 0;
            // As the window does with its first spare time: every known picture drawn ahead.
            scene.setPixelScale(box.scale);
            while (scene.warmUp()) {
            }
            int captures = 0, resizes = 0;
            for (int second = 0; second < kSeconds; ++second) {
                std::vector<Element*> buttons;
                pressable(game.canvas(), buttons);
                if (!buttons.empty()) platform::press(*buttons[presses() % buttons.size()]);
                platform::App::resetQuit();
                game.engine().advance(1.0, true);
                if (second % 18 == 5 && resizes < 200) {
                    // Every size a new one: whatever is kept per size must not pile up.
                    const int w = 360 + (resizes * 37) % 241;
                    box = fitCanvas(w, w * 16 / 9 + (resizes % 3) * 40);
                    ++resizes;
                }
                scene.setPixelScale(box.scale);
                scene.update(game.engine().root(), box, game.engine().time(), {});
                scene.tidy(game.engine().time());
                if (second % 7 == 3 && captures < 500) {
                    CountedRows rows;
                    ASSERT_TRUE(
                        scene.capture(game.engine().root(), game.engine().time(), {}, rows));
                    ++captures;
                }
                keptMost = std::max(keptMost, scene.keptBytes());
                if (second == kSeconds / 2) {
                    keptAtWarm = keptMost;
                    residentAtWarm = residentBytes();
                }
            }
            EXPECT_EQ(captures, 500);
            EXPECT_EQ(resizes, 200);
            // Two sets of pictures, a canvas and the bounded texts: the second half of the hour
            // never holds more than the first half at its most, plus a tenth. (The first half
            // reaches every screen, and with it every picture the press stream ever shows.)
            EXPECT_LE(keptMost, keptAtWarm + keptAtWarm / 10);
            if (!kSanitized) {
                const std::size_t resident = residentBytes();
                EXPECT_LE(resident, residentAtWarm + residentAtWarm / 10)
                    << "resident " << resident / 1024 << " KB after the hour, "
                    << residentAtWarm / 1024 << " KB after half an hour";
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    platform::KeyValueStore::install(nullptr);
    platform::AudioDevice::install(std::move(previousDevice));
    platform::App::setInternetReachable(std::nullopt);
}

}  // namespace
