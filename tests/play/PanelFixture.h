#pragma once
// The real game drawn by the software renderer into memory, in one language at one window
// width, and the list of every panel it can show, each opened as a player would find it. The
// layout check and the repaint check walk the same list.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/Position.h"
#include "localization/LocalizationManager.h"
#include "game/GameManager.h"
#include "game/SavedMatch.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "standins/HouseAds.h"
#include "store/KeyValueStore.h"
#include "standins/LocalLeaderboard.h"
#include "store/MemoryStore.h"
#include "engine/TempFolder.h"
#include "frontend/Png.h"
#include "frontend/Renderer.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/StoreNotices.h"
#include "screens/UIManager.h"

namespace testing_support {

using platform::Element;

struct Opening {
    const char* name;
    std::function<Element*(ui::UIManager&, match::GameManager&, Element& canvas)> open;
};

class PanelFixture
    : public ::testing::TestWithParam<std::tuple<localization::SystemLanguage, int>> {
  public:  // also for the tables of changes the tests hand it
    void SetUp() override {
        auto device = std::make_unique<platform::SilentAudioDevice>();
        previousDevice_ = platform::AudioDevice::install(std::move(device));
        platform::App::setInternetReachable(false);
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        restart();
        const int width = std::get<1>(GetParam());
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, width, width * 16 / 9, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        scene_ = std::make_unique<platform::sdl::SceneRenderer>(renderer_);
    }
    void TearDown() override {
        scene_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        game_.reset();
        platform::KeyValueStore::install(nullptr);
        platform::AudioDevice::install(std::move(previousDevice_));
        platform::App::setInternetReachable(std::nullopt);
    }

    // Each panel is opened on a game of its own, as a player would find it.
    void restart() {
        game_.reset();
        game_ = std::make_unique<app::Game>(app::Game::Options{5, std::get<0>(GetParam())});
    }
    ui::UIManager& ui() { return game_->uiManager(); }
    match::GameManager& gm() { return game_->gameManager(); }
    Element& canvas() { return game_->canvas(); }
    void settle() { game_->engine().advance(3.0, true); }
    bool turkish() const {
        return std::get<0>(GetParam()) == localization::SystemLanguage::Turkish;
    }

    // The window's pixels, row after row.
    static std::vector<std::uint32_t> pixelsOf(const SDL_Surface* s) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            std::copy_n(row, s->w, px.data() + static_cast<std::ptrdiff_t>(y) * s->w);
        }
        return px;
    }
    // Keeps a PNG of the window under LUDO_PANEL_SHOTS, when that names a folder.
    void keepShot(const std::string& name) {
        const char* dir = std::getenv("LUDO_PANEL_SHOTS");
        if (dir == nullptr) return;
        const std::string file =
            name + (turkish() ? "_tr_" : "_en_") + std::to_string(surface_->w) + ".png";
        platform::sdl::writePng(std::filesystem::path(dir) / file, surface_->w, surface_->h,
                                pixelsOf(surface_));
    }
    // The whole canvas drawn at once.
    void draw(const std::string& name) {
        const platform::sdl::Letterbox box = platform::sdl::fitCanvas(surface_->w, surface_->h);
        scene_->setPixelScale(box.scale);
        scene_->draw(game_->engine().root(), box, game_->engine().time(), {});
        SDL_RenderPresent(renderer_);
        keepShot(name);
    }

    std::vector<Opening> openings();

    std::unique_ptr<app::Game> game_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::sdl::SceneRenderer> scene_;
    std::unique_ptr<platform::AudioDevice> previousDevice_;
};

// A panel that needs nothing but to be shown.
inline std::function<Element*(ui::UIManager&, match::GameManager&, Element&)> shows(
    Element* ui::UIManager::*panel) {
    return [panel](ui::UIManager& ui, match::GameManager&, Element&) {
        (ui.*panel)->setActive(true);
        return ui.*panel;
    };
}

inline std::string languageAndWidth(
    const ::testing::TestParamInfo<std::tuple<localization::SystemLanguage, int>>& info) {
    return std::string(std::get<0>(info.param) == localization::SystemLanguage::Turkish
                           ? "Turkish"
                           : "English") +
           std::to_string(std::get<1>(info.param));
}

#define LUDO_BOTH_LANGUAGES_BOTH_SIZES(Fixture)                                      \
    INSTANTIATE_TEST_SUITE_P(                                                        \
        BothLanguagesBothSizes, Fixture,                                             \
        ::testing::Combine(::testing::Values(localization::SystemLanguage::English,  \
                                             localization::SystemLanguage::Turkish), \
                           ::testing::Values(540, 1080)),                            \
        testing_support::languageAndWidth)

}  // namespace testing_support
