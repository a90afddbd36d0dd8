// The device's back key: one release closes the topmost overlay through its back button, the
// lose panel through its try-again button, and with nothing open it asks to quit.
#include "UIFixture.h"
#include "engine/Log.h"

namespace testing_ui {
namespace {

class BackKey : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
};

TEST_F(BackKey, WithNothingOpenShowsTheExitPromptAndASecondReleaseClosesIt) {
    platform::LogCapture log;
    backKey();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"ExitGamePanel"});
    EXPECT_TRUE(log.contains("imhere"));
    backKey();
    EXPECT_TRUE(openPanels().empty());
    EXPECT_FALSE(platform::App::quitRequested());
}

TEST_F(BackKey, TheExitPromptsYesQuits) {
    backKey();
    ASSERT_TRUE(press("ExitGamePanel/Content/YesButton"));
    EXPECT_TRUE(platform::App::quitRequested());
}

TEST_F(BackKey, IsReadOnceAPressNotEveryFrame) {
    backKey();
    frames(5);
    EXPECT_EQ(openPanels(), std::vector<std::string>{"ExitGamePanel"});
}

struct OverlayCase {
    const char* name;
    std::vector<const char*> open;   // presses that open it
    std::vector<std::string> after;  // back-key panels open after one release
    bool startScreen;                // whether the start screen is shown afterwards
};
void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyOnOverlay : public BackKey, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(BackKeyOnOverlay, RunsItsBackButtonAndLeavesTheExitPromptClosed) {
    const auto c = GetParam();
    for (const char* p : c.open)
        ASSERT_TRUE(press(p)) << p;
    backKey();
    EXPECT_EQ(openPanels(), c.after);
    EXPECT_EQ(shown(ui().StartGame), c.startScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, BackKeyOnOverlay,
    ::testing::Values(
        OverlayCase{"settings", {"StartGame/Content/SettingsButton"}, {}, true},
        OverlayCase{"rules_page", {"StartGame/Content/HowToPlayButton"}, {}, true},
        OverlayCase{"rules_over_settings",
                    {"StartGame/Content/SettingsButton", "Settings/Content/HowToPlayButton"},
                    {"Settings"},
                    true},
        OverlayCase{"mode_selector", {"StartGame/Content/ComputerButton"}, {}, true},
        OverlayCase{"count",
                    {"StartGame/Content/ComputerButton", "GameModeSelector/Content/QuickButton"},
                    {"GameModeSelector"},
                    false},
        OverlayCase{"local_tab",
                    {"StartGame/Content/LocalButton", "GameModeSelector/Content/QuickButton"},
                    {"GameModeSelector"},
                    false}));

TEST_F(BackKey, ClosesTheTopmostOverlayFirst) {
    ASSERT_TRUE(press("StartGame/Content/SettingsButton"));
    ui().ExitGamePanel->setActive(true);
    backKey();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"Settings"});
    backKey();
    EXPECT_TRUE(openPanels().empty());
}

TEST_F(BackKey, OnTheConfirmationAndTheChooserDuringAMatchCancelsThem) {
    ASSERT_TRUE(press("StartGame/Content/ComputerButton"));
    ASSERT_TRUE(press("GameModeSelector/Content/QuickButton"));
    ASSERT_TRUE(press("AINumberOfPlayers/Content/TwoButton"));
    ASSERT_TRUE(press("selectColor/Content/RedButton"));
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    backKey();
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(gm().matchRunning());
    ASSERT_TRUE(pressElement(gm().avatarPart(0, 1)));
    ASSERT_EQ(openPanels(), std::vector<std::string>{"ChooseAvatarPanel"});
    backKey();
    EXPECT_TRUE(openPanels().empty());
}

TEST_F(BackKey, OnTheLosePanelRunsTryAgainAndLeavesTheExitPromptClosed) {
    startComputerMatch(0, 4, 0);
    endMatchWithWinner(2);
    ASSERT_EQ(openPanels(), std::vector<std::string>{"YouLosePanel"});
    backKey();
    advance(1.2);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_EQ(klons(), 0u);
    EXPECT_TRUE(ui().insObj.empty());
}

}  // namespace
}  // namespace testing_ui
