// The way from the start screen to a match through the menus, the local tab, new game from the
// settings, and the rules ring.
#include "UIFixture.h"

namespace testing_ui {
namespace {

class ScreenFlow : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
};

TEST_F(ScreenFlow, ComputerPathShowsEachStepAndStartsTheChosenMatchFromAClearedBoard) {
    ASSERT_TRUE(press("StartGame/Content/ComputerButton"));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"GameModeSelector"});
    EXPECT_FALSE(shown(ui().StartGame));
    EXPECT_EQ(ui().userMode, 1);
    const int launchMode = gm().GameMode;
    ASSERT_TRUE(press("GameModeSelector/Content/MasterButton"));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"AINumberOfPlayers"});
    EXPECT_EQ(ui().menuSetup.mode, 2);
    ASSERT_TRUE(press("AINumberOfPlayers/Content/ThreeButton"));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"selectColor"});
    EXPECT_EQ(ui().menuSetup.players, 3);
    // The match under the menus keeps its rules while the next one is chosen.
    EXPECT_EQ(gm().GameMode, launchMode);
    EXPECT_EQ(gm().PlayerCount, 4);
    ASSERT_TRUE(press("selectColor/Content/YellowButton"));
    EXPECT_EQ(gm().GameMode, 2);
    EXPECT_EQ(gm().PlayerCount, 3);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_FALSE(shown(ui().StartGame));
    EXPECT_TRUE(shown(ui().Game));
    EXPECT_EQ(gm().PlayerchoosedColor, 2);
    EXPECT_EQ(gm().UserMode, 1);
    ASSERT_EQ(gm().players.size(), 4u);
    EXPECT_FALSE(gm().players[1]->isActive);
    // The launch match under the start screen is gone: four seats, three of them with pieces.
    EXPECT_EQ(seatObjects(), 4u);
    EXPECT_EQ(piecesOnBoard(), 12u);
    EXPECT_TRUE(diceEnabled());
}

struct BackStep {
    const char* name;
    std::vector<const char*> path;  // presses that lead to the panel
    const char* back;               // the panel's back button
    const char* returnsTo;          // the panel shown after it
};
void PrintTo(const BackStep& c, std::ostream* os) {
    *os << c.name;
}

class MenuBackButtons : public ScreenFlow, public ::testing::WithParamInterface<BackStep> {};

TEST_P(MenuBackButtons, ReturnToThePreviousStep) {
    const auto c = GetParam();
    for (const char* p : c.path)
        ASSERT_TRUE(press(p)) << p;
    const auto before = clicks();
    ASSERT_TRUE(press(c.back));
    EXPECT_EQ(clicks(), before + 1);
    if (std::string(c.returnsTo) == "StartGame") {
        EXPECT_TRUE(openPanels().empty());
        EXPECT_TRUE(shown(ui().StartGame));
    } else {
        EXPECT_EQ(openPanels(), std::vector<std::string>{c.returnsTo});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MenuBackButtons,
    ::testing::Values(
        BackStep{"mode",
                 {"StartGame/Content/ComputerButton"},
                 "GameModeSelector/Content/BackButton",
                 "StartGame"},
        BackStep{"count",
                 {"StartGame/Content/ComputerButton", "GameModeSelector/Content/QuickButton"},
                 "AINumberOfPlayers/Content/BackButton",
                 "GameModeSelector"},
        BackStep{"colour",
                 {"StartGame/Content/ComputerButton", "GameModeSelector/Content/QuickButton",
                  "AINumberOfPlayers/Content/TwoButton"},
                 "selectColor/Content/BackButton",
                 "AINumberOfPlayers"},
        BackStep{"local",
                 {"StartGame/Content/LocalButton", "GameModeSelector/Content/QuickButton"},
                 "Local/Content/BackButton",
                 "GameModeSelector"}));

// ---- local tab ----

struct CountCase {
    const char* name;
    std::vector<const char*> presses;
    std::array<const char*, 3> pins;  // pin2..pin4
    bool field3, field4;
    std::array<bool, 3> interactive;  // two / three / four
    int count;
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalTab : public ScreenFlow, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LocalTab, CountButtonsSetMarkersFieldsAndTheCountThatStarts) {
    const auto c = GetParam();
    ASSERT_TRUE(press("StartGame/Content/LocalButton"));
    EXPECT_EQ(ui().userMode, 0);
    ASSERT_TRUE(press("GameModeSelector/Content/ClassicButton"));
    ASSERT_EQ(openPanels(), std::vector<std::string>{"Local"});
    EXPECT_EQ(field(ui().player1), "Player 1");
    EXPECT_EQ(field(ui().player4), "Player 4");
    for (const char* p : c.presses)
        ASSERT_TRUE(press(std::string("Local/Content/") + p));
    const std::array<Element*, 3> pins = {ui().pin2, ui().pin3, ui().pin4};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pins[i]->picture->sprite, c.pins[i]) << "pin" << i + 2;
    EXPECT_EQ(ui().pin1->picture->sprite, "pin_red");
    EXPECT_EQ(ui().player3->input->interactable, c.field3);
    EXPECT_EQ(ui().player4->input->interactable, c.field4);
    const std::array<Element*, 3> counts = {ui().twoPlayersButton, ui().threePlayersButton,
                                            ui().fourPlayersButton};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(counts[i]->button->interactable, c.interactive[i]) << "count button " << i;
    ASSERT_TRUE(press("Local/Content/StartButton"));
    EXPECT_TRUE(openPanels().empty());
    EXPECT_FALSE(shown(ui().StartGame));
    EXPECT_EQ(gm().PlayerCount, c.count);
    EXPECT_EQ(gm().UserMode, 0);
    EXPECT_EQ(gm().GameMode, 1);
    EXPECT_EQ(seatObjects(), 4u);
    EXPECT_EQ(piecesOnBoard(), static_cast<std::size_t>(4 * c.count));
}

INSTANTIATE_TEST_SUITE_P(Counts, LocalTab,
                         ::testing::Values(CountCase{"untouched_is_four",
                                                     {},
                                                     {"pin_green", "pin_yellow", "pin_blue"},
                                                     true,
                                                     true,
                                                     {true, true, true},
                                                     4},
                                           CountCase{"two",
                                                     {"TwoButton"},
                                                     {"pin_yellow", "pin_green", "pin_blue"},
                                                     false,
                                                     false,
                                                     {false, true, true},
                                                     2},
                                           CountCase{"three",
                                                     {"ThreeButton"},
                                                     {"pin_yellow", "pin_blue", "pin_green"},
                                                     true,
                                                     false,
                                                     {true, false, true},
                                                     3},
                                           CountCase{"two_then_four",
                                                     {"TwoButton", "FourButton"},
                                                     {"pin_green", "pin_yellow", "pin_blue"},
                                                     true,
                                                     true,
                                                     {true, true, false},
                                                     4}));

TEST_F(ScreenFlow, LocalNamesReachTheSeatLabelsAndTheTabKeepsItsCount) {
    ASSERT_TRUE(press("StartGame/Content/LocalButton"));
    ASSERT_TRUE(press("GameModeSelector/Content/QuickButton"));
    ASSERT_TRUE(press("Local/Content/ThreeButton"));
    ui().player1->input->setText("Ann");
    ui().player2->input->setText("Ben");
    ui().player3->input->setText("Cem");
    ASSERT_TRUE(press("Local/Content/StartButton"));
    EXPECT_EQ(text(gm().p1), "Ann");
    EXPECT_EQ(text(gm().p3), "Ben");
    EXPECT_EQ(text(gm().p4), "Cem");
    EXPECT_FALSE(shown(gm().p2));

    // Leave through a confirmed new game, then start again without touching the count.
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    ASSERT_TRUE(press("startNewGame/Content/YesButton"));
    ASSERT_TRUE(press("StartGame/Content/LocalButton"));
    ASSERT_TRUE(press("GameModeSelector/Content/QuickButton"));
    ASSERT_TRUE(press("Local/Content/StartButton"));
    EXPECT_EQ(gm().PlayerCount, 3);
}

// ---- new game ----

TEST_F(ScreenFlow, NewGameDuringAMatchAsksThenReturnsToTheStartScreenWithNoMatchLeft) {
    startComputerMatch(0, 4, 1);
    ASSERT_TRUE(gm().matchRunning());
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"startNewGame"});
    ASSERT_TRUE(press("startNewGame/Content/NoButton"));
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(gm().matchRunning());

    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    const auto before = clicks();
    ASSERT_TRUE(press("startNewGame/Content/YesButton"));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_FALSE(gm().matchRunning());
    EXPECT_EQ(klons(), 0u);
    frames(2);
    EXPECT_EQ(klons(), 0u);
}

TEST_F(ScreenFlow, NewGameWhileAMenuIsShownOnlyClosesTheSettings) {
    ASSERT_TRUE(press("StartGame/Content/SettingsButton"));
    const auto before = clicks();
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(gm().matchRunning());
    EXPECT_EQ(clicks(), before) << "nothing else happens, not even the click";

    ASSERT_TRUE(press("StartGame/Content/LocalButton"));
    ASSERT_TRUE(press("GameModeSelector/Content/MasterButton"));
    ui().Settings->setActive(true);
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"Local"});
    EXPECT_TRUE(gm().matchRunning());
}

TEST_F(ScreenFlow, ConfirmingANewGameHidesOpenOfferPanels) {
    startComputerMatch(0, 2, 0);
    ui().rewardedPanel->setActive(true);
    ui().adPopup2->setActive(true);
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    ASSERT_TRUE(press("startNewGame/Content/YesButton"));
    EXPECT_FALSE(shown(ui().rewardedPanel));
    EXPECT_FALSE(shown(ui().adPopup2));
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_FALSE(gm().matchRunning());
}

TEST_F(ScreenFlow, ConfirmingANewGameStopsTheScreenManagersRoutines) {
    ui().StartCoroutine([]() -> platform::Routine { co_await platform::waitSeconds(60); }());
    ASSERT_EQ(ui().runningRoutines(), 1u);
    ui().startNewGame->setActive(true);
    ASSERT_TRUE(press("startNewGame/Content/YesButton"));
    EXPECT_EQ(ui().runningRoutines(), 0u);
}

// ---- rules ring ----

struct RingCase {
    const char* name;
    const char* arrow;  // on the page shown first
    std::vector<const char*> pages;
};
void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.name;
}

class RulesRing : public ScreenFlow, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RulesRing, GoesRoundInOneDirectionSilently) {
    const auto c = GetParam();
    ASSERT_TRUE(press("StartGame/Content/HowToPlayButton"));
    ASSERT_EQ(openPanels(), std::vector<std::string>{"howToPlayClassic"});
    const auto before = clicks();
    for (const char* page : c.pages) {
        const std::string shownPage = openPanels().at(0);
        ASSERT_TRUE(press(shownPage + "/Content/" + c.arrow));
        EXPECT_EQ(openPanels(), std::vector<std::string>{page});
    }
    EXPECT_EQ(clicks(), before);
    ASSERT_TRUE(press("howToPlayClassic/Content/CloseButton"));
    EXPECT_TRUE(openPanels().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, RulesRing,
    ::testing::Values(
        RingCase{"right", "RightArrow", {"howToPlayMaster", "howToPlayQuick", "howToPlayClassic"}},
        RingCase{"left", "LeftArrow", {"howToPlayQuick", "howToPlayMaster", "howToPlayClassic"}}));

}  // namespace
}  // namespace testing_ui
