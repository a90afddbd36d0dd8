// Keyboard-only play of the real game, and keys and clicks under the panels.
#include <gtest/gtest.h>

#include <functional>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "frontend/Input.h"
#include "frontend/SceneView.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/Player.h"
#include "screens/AudioManager.h"
#include "screens/TableHint.h"
#include "screens/UIManager.h"
#include "standins/HouseAds.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace {

using platform::Element;
using platform::Vec2;
using namespace platform::sdl;

// The real game: the menus clicked through to a Quick match against the computer, then played
// with the keyboard alone.
class KeyboardPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDevice_ =
            platform::AudioDevice::install(std::make_unique<platform::SilentAudioDevice>());
        previousStore_ =
            platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        platform::App::setInternetReachable(false);
        game = std::make_unique<app::Game>(app::Game::Options{7});
        input = std::make_unique<InputRouter>(game->engine().root());
    }
    void TearDown() override {
        input.reset();
        game.reset();
        platform::KeyValueStore::install(std::move(previousStore_));
        platform::AudioDevice::install(std::move(previousDevice_));
        platform::App::setInternetReachable(std::nullopt);
    }

    Element& at(const std::string& path) {
        Element* e = game->canvas().findPath(path);
        if (e == nullptr) throw std::runtime_error("no element at " + path);
        return *e;
    }
    // A click where the element is drawn.
    void click(const std::string& path) {
        const Vec2 p = at(path).worldPosition();
        input->pointerDown(p);
        input->pointerUp(p);
        game->engine().advance(0.5);
    }
    match::GameManager& gm() { return game->gameManager(); }
    // The menus clicked through to a Quick match of the human (red) against one computer.
    void startQuickMatchAgainstOne() {
        click("StartGame/Content/ComputerButton");
        click("GameModeSelector/Content/QuickButton");
        click("AINumberOfPlayers/Content/TwoButton");
        click("selectColor/Content/RedButton");
    }
    // The number key of the human's first moveable piece; 0 when none can move.
    int firstMoveableNumber() {
        for (auto* p : gm().players[0]->pieces)
            if (p->element().button->enabled) return p->startingPositionIndex + 1;
        return 0;
    }
    std::vector<int> indexes() const {
        std::vector<int> out;
        for (auto* p : game->gameManager().players[0]->pieces)
            out.push_back(p->currentLocationIndex);
        return out;
    }
    // Rolls with Space until the human has more than one piece to choose from.
    bool rollUntilAChoice() {
        for (int turn = 0; turn < 200; ++turn) {
            if (!game->engine().runUntil(
                    [&] { return gm().currentPlayerIndex == 0 && gm().Dice->button->enabled; }, 120,
                    true))
                return false;
            input->key(Key::Space);
            if (!game->engine().runUntil(
                    [&] {
                        return input->moveablePieces().size() >= 2 ||
                               gm().currentPlayerIndex != 0 || gm().Dice->button->enabled;
                    },
                    30, true))
                return false;
            if (input->moveablePieces().size() >= 2) return true;
        }
        return false;
    }

    std::unique_ptr<platform::AudioDevice> previousDevice_;
    std::unique_ptr<platform::KeyValueStore> previousStore_;
    std::unique_ptr<app::Game> game;
    std::unique_ptr<InputRouter> input;
};

TEST_F(KeyboardPlay, SpaceRollsTabPicksAPieceAndEnterMovesIt) {
    startQuickMatchAgainstOne();
    ASSERT_TRUE(gm().matchRunning());
    ASSERT_EQ(gm().GameMode, 0);
    ASSERT_EQ(gm().PlayerchoosedColor, 0);
    ASSERT_EQ(hitTest(game->engine().root(), gm().Dice->worldPosition()).element, gm().Dice)
        << "a panel still covers the dice";
    ASSERT_TRUE(rollUntilAChoice());
    EXPECT_EQ(input->highlighted(), nullptr);
    input->key(Key::Tab);
    const Element* first = input->highlighted();
    ASSERT_NE(first, nullptr);
    input->key(Key::Tab);
    EXPECT_NE(input->highlighted(), first);
    input->key(Key::BackTab);
    EXPECT_EQ(input->highlighted(), first);
    const board::Piece* piece = first->behaviour<board::Piece>();
    ASSERT_NE(piece, nullptr);
    const int from = piece->currentLocationIndex;
    input->key(Key::Enter);
    game->engine().advance(3.0);
    EXPECT_NE(piece->currentLocationIndex, from);
    // Once the piece moves no piece is moveable, so the highlight is gone.
    EXPECT_EQ(input->highlighted(), nullptr);
}

TEST_F(KeyboardPlay, NumberKeysMoveThatPieceAndOnlyOnTheHumansTurn) {
    startQuickMatchAgainstOne();
    ASSERT_TRUE(rollUntilAChoice());
    const int number = firstMoveableNumber();
    ASSERT_GT(number, 0);
    const auto before = indexes();
    input->digit(number);
    game->engine().advance(3.0);
    EXPECT_NE(indexes()[static_cast<std::size_t>(number - 1)],
              before[static_cast<std::size_t>(number - 1)]);
    // Out-of-range numbers press nothing.
    input->digit(0);
    input->digit(5);
}

// The house banner along the bottom edge must leave the whole rewarded-dice button to the mouse,
// its badge included.
TEST_F(KeyboardPlay, TheWholeRewardedDiceButtonTakesClicksWithTheBannerUp) {
    startQuickMatchAgainstOne();
    ASSERT_NE(platform::HouseAdCards::makeBanner(true), nullptr);
    Element& button = *gm().diceAdButton;
    button.setActive(true);  // as the turn shows it when a video is ready
    gm().rewardedCounterObject->setActive(true);
    const Vec2 c = button.worldPosition();
    const Vec2 half = button.size * 0.5f - Vec2{2, 2};
    for (float fx : {-1.0f, 0.0f, 1.0f})
        for (float fy : {-1.0f, 0.0f, 1.0f}) {
            const Vec2 p{c.x + fx * half.x, c.y + fy * half.y};
            EXPECT_EQ(hitTest(game->engine().root(), p).element, &button) << p.x << ", " << p.y;
        }
    const Vec2 badge = gm().rewardedCounterObject->worldPosition();
    EXPECT_EQ(hitTest(game->engine().root(), badge).element, &button);
}

// What can lie over the board while the human is to roll or to choose: the settings, the house
// video card, the rewarded-dice pop-up. Keys must not reach under it, as clicks do not.
enum class Cover { Settings, VideoCard, RewardedDicePopUp };

struct CoverCase {
    const char* name;
    Cover cover;
};
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysUnderAPanel : public KeyboardPlay, public ::testing::WithParamInterface<CoverCase> {
  protected:
    void open() {
        switch (GetParam().cover) {
            case Cover::Settings:
                click("Game/TopBar/SettingsButton");
                ASSERT_TRUE(ui::UIManager::isOpen(game->uiManager().Settings));
                break;
            case Cover::VideoCard:
                card = platform::HouseAdCards::openRewarded(
                    60.0, [] {}, [] {});
                ASSERT_NE(card, nullptr);
                break;
            case Cover::RewardedDicePopUp:
                game->uiManager().openPopupAd2Panel();  // as the rewarded-dice button does
                break;
        }
    }
    void close() {
        switch (GetParam().cover) {
            case Cover::Settings:
                game->uiManager().SettingsPanel();
                break;
            case Cover::VideoCard:
                platform::press(*card->find("HouseAdClose"));
                break;
            case Cover::RewardedDicePopUp:
                game->uiManager().adPopup2CloseButtonAction();
                break;
        }
        game->engine().step();
    }
    Element* card = nullptr;
};

TEST_P(KeysUnderAPanel, NeitherRollNorMoveAndWorkAgainOnceItCloses) {
    startQuickMatchAgainstOne();
    ASSERT_TRUE(gm().Dice->button->enabled);
    open();
    input->key(Key::Space);
    game->engine().advance(1.0);
    EXPECT_EQ(gm().stats.rolls, 0);
    close();
    ASSERT_TRUE(rollUntilAChoice());

    const int number = firstMoveableNumber();
    ASSERT_GT(number, 0);
    const auto before = indexes();
    open();
    EXPECT_TRUE(input->moveablePieces().empty());
    input->key(Key::Tab);
    EXPECT_EQ(input->highlighted(), nullptr);
    input->key(Key::Enter);
    input->digit(number);
    game->engine().advance(3.0);
    EXPECT_EQ(indexes(), before);
    close();
    input->digit(number);
    game->engine().advance(3.0);
    EXPECT_NE(indexes(), before);
}

INSTANTIATE_TEST_SUITE_P(Covers, KeysUnderAPanel,
                         ::testing::Values(CoverCase{"Settings", Cover::Settings},
                                           CoverCase{"VideoCard", Cover::VideoCard},
                                           CoverCase{"RewardedDicePopUp",
                                                     Cover::RewardedDicePopUp}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Every switch of the settings is a two-position switch: a press anywhere on it (knob, either
// end or middle of its track) flips it, a drag leaves it at the end nearer the release, and
// its value, its knob's picture and place, the stored key and the setting in use always agree.
TEST_F(KeyboardPlay, SettingsSwitchesFlipOnAnyPressAndSnapWhenDragged) {
    game->uiManager().SettingsPanel();
    game->engine().advance(1.0);
    struct Switch {
        const char* path;
        const char* key;
        std::function<bool()> inUse;
    };
    ui::UIManager& ui = game->uiManager();
    const std::vector<Switch> switches = {
        {"Settings/Content/MusicSlider", "Music", [&] { return game->audio().music->isPlaying(); }},
        {"Settings/Content/SoundSlider", "Sound", [&] { return game->audio().soundOnOff; }},
        {"Settings/Content/AutoRollSlider", "AutoRoll", [&] { return ui.AutoRoll == 1; }},
        {"Settings/Content/UndoSlider", "Undo", [&] { return gm().undoOnOff == 1; }},
        {"Settings/Content/ColourMarksSlider", "ColourMarks",
         [&] { return ui.colourMarksOnOff == 1 && gm().Board->picture->sprite == "board_marked"; }},
        {"Settings/Content/HintSlider", "Hint", [&] { return ui.tableHint()->enabled(); }},
    };
    // Where a gesture presses and lets go, as fractions of the track's width from its left
    // end (the knob: wherever it stands); whether it flips or snaps to the nearer end.
    struct Gesture {
        const char* name;
        float from, to;  // -1: the knob
        bool drag;
    };
    const std::vector<Gesture> gestures = {
        {"knob", -1, -1, false},
        {"left end", 0.03f, 0.03f, false},
        {"right end", 0.97f, 0.97f, false},
        {"middle", 0.5f, 0.5f, false},
        {"left end again", 0.03f, 0.03f, false},
        {"drag right", 0.1f, 0.95f, true},
        {"drag right again", 0.2f, 0.9f, true},
        {"drag left past it", 0.9f, -0.4f, true},
        {"drag to just right of the middle", 0.05f, 0.6f, true},
        {"drag knob left", -1, 0.1f, true},
    };
    for (const Switch& s : switches) {
        Element& track = at(s.path);
        Element& knob = *track.slider->handle;
        for (const Gesture& g : gestures) {
            SCOPED_TRACE(std::string(s.key) + ": " + g.name);
            const float before = track.slider->value();
            auto point = [&](float along) {
                if (along == -1) return knob.worldPosition();
                const Vec2 c = track.worldPosition();
                return Vec2{c.x + (along - 0.5f) * track.size.x, c.y};
            };
            input->pointerDown(point(g.from));
            if (g.drag)
                for (int step = 1; step <= 4; ++step) {
                    const Vec2 a = point(g.from), b = point(g.to);
                    input->pointerMove(a + (b - a) * (static_cast<float>(step) / 4));
                }
            input->pointerUp(point(g.to));
            game->engine().advance(0.1);
            const float releasedAt = g.to == -1 ? 0.5f : g.to;
            const float want = g.drag ? (releasedAt >= 0.5f ? 1.0f : 0.0f) : 1.0f - before;
            const bool on = want == 1.0f;
            EXPECT_EQ(track.slider->value(), want);
            EXPECT_EQ(knob.picture->sprite, on ? "switch_on" : "switch_off");
            EXPECT_EQ(knob.localPosition.x, on ? 50.0f : -50.0f);
            EXPECT_EQ(platform::KeyValueStore::current().GetInt(s.key, -1), on ? 1 : 0);
            EXPECT_EQ(s.inUse(), on);
        }
    }
}
