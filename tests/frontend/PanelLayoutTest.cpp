// Every panel of the real game, in both languages and at both window sizes, drawn by the
// software renderer: no label's drawn text is wider or taller than its rectangle, and none runs
// into a neighbour. Set LUDO_PANEL_SHOTS to a folder to keep a PNG of each panel drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/Position.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/TempFolder.h"
#include "frontend/Png.h"
#include "frontend/Renderer.h"
#include "game/GameManager.h"
#include "game/SavedMatch.h"
#include "localization/LocalizationManager.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/StoreNotices.h"
#include "screens/UIManager.h"
#include "standins/HouseAds.h"
#include "standins/LocalLeaderboard.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace {

using platform::Element;
using platform::Vec2;
using namespace platform::sdl;

// A rectangle in a parent's coordinates.
struct Box {
    float left, bottom, right, top;
    // Within `o`, or past its edges by at most `slack`.
    bool inside(const Box& o, float slack) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    bool overlaps(const Box& o, float margin) const {
        return left + margin < o.right && o.left + margin < right && bottom + margin < o.top &&
               o.bottom + margin < top;
    }
};

// The rectangle of `e` in its parent's coordinates (turns taken as their bounding box).
Box boxInParent(const Element& e, Vec2 size) {
    const float w = std::abs(size.x * e.scale.x) / 2, h = std::abs(size.y * e.scale.y) / 2;
    const float rad = e.rotation * 3.14159265f / 180.0f;
    const float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    const float bw = w * c + h * s, bh = w * s + h * c;
    return {e.localPosition.x - bw, e.localPosition.y - bh, e.localPosition.x + bw,
            e.localPosition.y + bh};
}

bool drawsSomething(const Element& e) {
    return (e.picture && e.picture->color.a > 0.001f) ||
           (e.label && !e.label->text.empty() && e.label->color.a > 0.001f) || e.input;
}

// Where a label's drawn text lies in its parent's coordinates.
Box textBox(const Element& e, Vec2 extent) {
    const float half = e.size.x / 2;
    Vec2 centre{0, 0};
    if (e.input) {
        centre.x = e.size.x * 0.06f - e.size.x * 0.44f + extent.x / 2;
    } else if (e.label->align == platform::TextAlign::Left) {
        centre.x = -half + extent.x / 2;
    } else if (e.label->align == platform::TextAlign::Right) {
        centre.x = half - extent.x / 2;
    }
    Element probe("probe");
    probe.localPosition = {e.localPosition.x + centre.x * e.scale.x,
                           e.localPosition.y + centre.y * e.scale.y};
    probe.scale = e.scale;
    probe.rotation = e.rotation;
    return boxInParent(probe, extent);
}

// A box of `parent`'s coordinates in the world (turns taken as their bounding box).
Box inWorld(const Element* parent, const Box& b) {
    if (parent == nullptr) return b;
    const WorldTransform t = transformOf(*parent);
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 c : {Vec2{b.left, b.bottom}, Vec2{b.right, b.bottom}, Vec2{b.left, b.top},
                         Vec2{b.right, b.top}}) {
        const Vec2 w = t.apply(c);
        out = {std::min(out.left, w.x), std::min(out.bottom, w.y), std::max(out.right, w.x),
               std::max(out.top, w.y)};
    }
    return out;
}

// Where a picture draws in its parent's coordinates: the lose panel's footer sits centred on the
// edge of the part above it and draws its lower half only.
Box drawnBox(const Element& e) {
    Box b = boxInParent(e, e.size);
    if (e.picture->sprite == "lose_footer") b.top = e.localPosition.y;
    return b;
}

bool within(const Element* e, const Element* ancestor) {
    for (; e != nullptr; e = e->parent())
        if (e == ancestor) return true;
    return false;
}

class PanelLayout : public ::testing::TestWithParam<std::tuple<localization::SystemLanguage, int>> {
  protected:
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
        scene_ = std::make_unique<SceneRenderer>(renderer_);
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

    void draw(const std::string& name) {
        const Letterbox box = fitCanvas(surface_->w, surface_->h);
        scene_->setPixelScale(box.scale);
        scene_->draw(game_->engine().root(), box, game_->engine().time(), {});
        SDL_RenderPresent(renderer_);
        if (const char* dir = std::getenv("LUDO_PANEL_SHOTS")) {
            std::vector<std::uint32_t> px(static_cast<std::size_t>(surface_->w * surface_->h));
            for (int y = 0; y < surface_->h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
                std::copy_n(row, surface_->w, px.data() + y * surface_->w);
            }
            const bool turkish = std::get<0>(GetParam()) == localization::SystemLanguage::Turkish;
            const std::string file =
                name + (turkish ? "_tr_" : "_en_") + std::to_string(surface_->w) + ".png";
            writePng(std::filesystem::path(dir) / file, surface_->w, surface_->h, px);
        }
    }

    // Every fault of the labels drawn under `root`, one line each.
    std::string faults(const Element& root) {
        std::ostringstream out;
        walk(root, root.name, out);
        // On the match screen the stack badges sit on the pieces, as the rules place them.
        if (&root != ui().Game) textsOnPictures(root, out);
        return out.str();
    }

    // A text lies on a picture or clear of it, wherever in the panel that picture is.
    void textsOnPictures(const Element& root, std::ostringstream& out) {
        std::vector<std::pair<const Element*, Box>> pictures, texts;
        auto collect = [&](const Element& e, auto& self) -> void {
            if (!e.activeSelf()) return;
            if (e.picture && e.picture->color.a > 0.001f && e.picture->sprite != kTintGroup &&
                !coversCanvas(e) && e.picture->sprite != "panel_backdrop")
                pictures.emplace_back(&e, inWorld(e.parent(), drawnBox(e)));
            if (const Vec2 extent = scene_->textExtent(e); extent.x > 0)
                texts.emplace_back(&e, inWorld(e.parent(), textBox(e, extent)));
            for (const auto& c : e.children())
                self(*c, self);
        };
        collect(root, collect);
        for (const auto& [label, box] : texts)
            for (const auto& [pic, on] : pictures) {
                if (within(label, pic) || within(pic, label)) continue;
                if (box.overlaps(on, 1.0f) && !box.inside(on, 0.0f))
                    out << label->name << " \"" << text(*label) << "\" runs into "
                        << pic->parent()->name << "/" << pic->name << "\n";
            }
    }

    void walk(const Element& parent, const std::string& path, std::ostringstream& out) {
        std::vector<const Element*> shown;
        for (const auto& c : parent.children())
            if (c->activeSelf()) shown.push_back(c.get());
        for (const Element* e : shown) {
            const std::string here = path + "/" + e->name;
            const Vec2 extent = scene_->textExtent(*e);
            if (extent.x > 0) {
                // Glyphs' side bearings may reach a pixel or two past the box.
                const float slack = 4.0f;
                if (extent.x > e->size.x + slack || extent.y > e->size.y + slack)
                    out << here << " \"" << text(*e) << "\": text " << extent.x << " x " << extent.y
                        << " in a box of " << e->size.x << " x " << e->size.y << "\n";
                const Box mine = textBox(*e, extent);
                for (const Element* o : shown) {
                    if (o == e || !drawsSomething(*o)) continue;
                    // A shadow is the same text again just under it.
                    if (o->label && e->label && o->label->text == e->label->text) continue;
                    const Vec2 other = scene_->textExtent(*o);
                    const Box theirs =
                        other.x > 0 && !o->picture ? textBox(*o, other) : boxInParent(*o, o->size);
                    if (o->picture && o->picture->sprite == "panel_backdrop") continue;
                    // Text on a picture (a ribbon, a bar) is drawn on it, not into it.
                    if (o->picture && mine.inside(theirs, 0.0f)) continue;
                    if (mine.overlaps(theirs, 1.0f))
                        out << here << " \"" << text(*e) << "\" runs into " << o->name << "\n";
                }
            }
            // A control stays on the picture it is placed on.
            if (e->button && parent.picture && parent.picture->sprite != "panel_backdrop" &&
                !boxInParent(*e, e->size)
                     .inside({-parent.size.x / 2, -parent.size.y / 2, parent.size.x / 2,
                              parent.size.y / 2},
                             1.0f))
                out << here << " sticks out of " << parent.name << "\n";
            walk(*e, here, out);
        }
    }
    static std::string text(const Element& e) {
        if (e.input) return e.input->text.empty() && e.label ? e.label->text : e.input->text;
        return e.label ? e.label->text : "";
    }

    std::unique_ptr<app::Game> game_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<platform::AudioDevice> previousDevice_;
};

struct Opening {
    const char* name;
    std::function<Element*(ui::UIManager&, match::GameManager&, Element& canvas)> open;
};

// A panel that needs nothing but to be shown.
std::function<Element*(ui::UIManager&, match::GameManager&, Element&)> shows(
    Element* ui::UIManager::*panel) {
    return [panel](ui::UIManager& ui, match::GameManager&, Element&) {
        (ui.*panel)->setActive(true);
        return ui.*panel;
    };
}

TEST_P(PanelLayout, NoLabelSpillsOutOfItsBoxOrIntoANeighbour) {
    const std::string longName = "WWWWWWWWWWWWWWWW";  // the widest 16-character name
    const std::vector<Opening> openings = {
        {"StartGame", [](auto& ui, auto&, auto&) { return ui.StartGame; }},
        {"StartGameContinue",
         [&](auto&, auto&, auto&) {
             // A local Master game of four with the widest names, kept by the last run.
             match::SavedMatch kept;
             kept.position = core::Position::setUp(core::Position::kMaster, 4);
             for (auto& seat : kept.position.seats)
                 seat.isAI = false;
             kept.UserMode = 0;
             for (auto& name : kept.names)
                 name = longName;
             kept.random.words = {1, 2, 3, 4};
             platform::KeyValueStore::current().SetString(ui::ResumeManager::kStoreKey,
                                                          kept.toText());
             restart();
             EXPECT_TRUE(game_->resume().hasSavedMatch());
             return ui().StartGame;
         }},
        {"StartGameNotices",
         [&](auto&, auto&, Element&) {
             // Everything the start screen can say about the saved data at once: a kept match
             // that could not be read, a repaired store and a write still held back.
             platform::KeyValueStore::current().SetString(ui::ResumeManager::kStoreKey,
                                                          "{\"version\":1}");
             restart();
             EXPECT_FALSE(game_->resume().hasSavedMatch());
             ui::StoreNotices& notices = *ui().storeNotices();
             notices.recoveryNotice().setActive(true);
             std::string repaired =
                 localization::LocalizationManager::GetLocalizedText("Notice.RepairedWithCoins");
             repaired.replace(repaired.find("{0}"), 3, "12");
             notices.recoveryNotice().child(0)->label->text = repaired;
             notices.saveNotice().setActive(true);
             notices.saveNotice().child(0)->label->text =
                 localization::LocalizationManager::GetLocalizedText("Notice.NotSaved");
             return ui().StartGame;
         }},
        {"GameModeSelector",
         [](auto& ui, auto&, auto&) {
             ui.AIGameModeChoose();
             return ui.GameModeSelector;
         }},
        {"AINumberOfPlayers",
         [](auto& ui, auto&, auto&) {
             ui.GameModeButtonAction(0);
             return ui.AINumberOfPlayers;
         }},
        {"selectColor",
         [](auto& ui, auto&, auto&) {
             ui.GameModeButtonAction(0);
             ui.AIPlayersButton(2);
             return ui.selectColor;
         }},
        {"Local",
         [&](auto& ui, auto&, auto&) {
             ui.OpenLocalTab();
             ui.GameModeButtonAction(0);
             ui.threePlayersButtonAction();
             ui.player2->input->text = longName;
             return ui.Local;
         }},
        {"Settings",
         [](auto& ui, auto&, auto&) {
             ui.SettingsPanel();
             return ui.Settings;
         }},
        {"howToPlayQuick", shows(&ui::UIManager::howToPlayQuick)},
        {"howToPlayClassic", shows(&ui::UIManager::howToPlayClassic)},
        {"howToPlayMaster", shows(&ui::UIManager::howToPlayMaster)},
        {"startNewGame", shows(&ui::UIManager::startNewGame)},
        {"ChooseAvatarPanel",
         [&](auto& ui, auto&, auto&) {
             ui.OpenChooseAvatarPanel(0);
             return ui.ChooseAvatarPanel;
         }},
        {"ExitGamePanel", shows(&ui::UIManager::ExitGamePanel)},
        {"WinAIPanel",
         [](auto& ui, auto&, auto&) {
             ui.WinAIPanel->setActive(true);
             ui.WinAIGameMode->label->text = "+500";
             ui.WinAIStreak->label->text = "+1100";
             ui.WinAIMoveCount->label->text = "-400";
             ui.WinAITotal->label->text = "99.999";
             ui.doubleCoinsButton->setActive(true);
             ui.multiplier->label->text = "x1.5";
             ui.multiplier->label->color.a = 1;
             return ui.WinAIPanel;
         }},
        {"localWinPanel",
         [&](auto& ui, auto&, auto&) {
             ui.localWinPanel->setActive(true);
             ui.winLocalNameText->label->text = longName;
             return ui.localWinPanel;
         }},
        {"YouLosePanel4",
         [](auto& ui, auto&, auto&) {
             ui.showLosePanel(1, 4);
             return ui.LosePanel;
         }},
        {"YouLosePanel2",
         [](auto& ui, auto&, auto&) {
             ui.showLosePanel(0, 2);
             return ui.LosePanel;
         }},
        {"adPopup1", shows(&ui::UIManager::adPopup1)},
        {"adPopup2", shows(&ui::UIManager::adPopup2)},
        {"rewardedPanel", shows(&ui::UIManager::rewardedPanel)},
        {"spinPanel", shows(&ui::UIManager::spinPanel)},
        {"DebugConsole", shows(&ui::UIManager::debugConsole)},
        {"TrackingPrompt",
         [](auto&, auto&, Element& canvas) {
             Element* p = canvas.find("TrackingPrompt");
             p->setActive(true);
             return p;
         }},
        {"HouseAdRewarded",
         [](auto&, auto&, auto&) {
             return platform::HouseAdCards::openRewarded(
                 5, [] {}, [] {});
         }},
        {"HouseAdInterstitial",
         [](auto&, auto&, auto&) { return platform::HouseAdCards::openInterstitial([] {}); }},
        {"LocalLeaderboardPanel",
         [&](auto&, auto&, Element& canvas) {
             // The player first among ten, with the widest name.
             testing_support::TempFolder dir;
             platform::LocalLeaderboard board(dir.path() / "scores.db");
             platform::KeyValueStore::current().SetString("PlayerName", longName);
             board.reportScore(2147483647, "coins", nullptr);
             EXPECT_TRUE(board.waitIdle(std::chrono::minutes(3)));
             sqlite3* db = nullptr;
             EXPECT_EQ(sqlite3_open((dir.path() / "scores.db").c_str(), &db), SQLITE_OK);
             for (int i = 0; i < 9; ++i) {
                 const std::string name = longName + std::to_string(i);
                 const std::int64_t score = 1000000LL * i;
                 const std::string row = "INSERT INTO leaderboard_scores VALUES ('coins', '" +
                                         name + "', " + std::to_string(score) + ", '" +
                                         board.sealFor("coins", name, score) + "')";
                 EXPECT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
             }
             sqlite3_close(db);
             board.showLeaderboardUI();
             EXPECT_TRUE(board.waitIdle(std::chrono::minutes(3)));
             game_->engine().step();
             return canvas.find("LocalLeaderboardPanel");
         }},
        {"statisticsPanel",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             return stats.statisticsPanel;
         }},
        {"statisticsPanelLocal",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.KindButtonAction(true);
             return stats.statisticsPanel;
         }},
        {"statisticsPanelExpert",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.OpponentsButtonAction(1);
             return stats.statisticsPanel;
         }},
        {"statisticsPanelEasy",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.OpponentsButtonAction(2);
             return stats.statisticsPanel;
         }},
        {"resetStatistics",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.ResetButtonAction();
             return stats.resetPanel;
         }},
        {"HouseAdBanner",
         [](auto&, auto&, auto&) { return platform::HouseAdCards::makeBanner(true); }},
        {"Game",
         [](auto& ui, auto&, auto&) {
             ui.StartGame->setActive(false);
             return ui.Game;
         }},
        {"Match",
         [this](auto& ui, auto& gm, auto&) {
             // A quick match against three computers, the human's roll made: pieces to choose.
             ui.AIGameModeChoose();
             ui.GameModeButtonAction(0);
             ui.AIPlayersButton(4);
             ui.SelectColorButton(1);
             game_->engine().advance(2.0, true);
             gm.Dice->button->invoke();
             return ui.Game;
         }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        restart();
        Element* panel = o.open(ui(), gm(), canvas());
        ASSERT_NE(panel, nullptr);
        settle();
        draw(o.name);
        EXPECT_EQ(faults(*panel), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguagesBothSizes, PanelLayout,
    ::testing::Combine(::testing::Values(localization::SystemLanguage::English,
                                         localization::SystemLanguage::Turkish),
                       ::testing::Values(540, 1080)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == localization::SystemLanguage::Turkish
                               ? "Turkish"
                               : "English") +
               std::to_string(std::get<1>(info.param));
    });

}  // namespace
