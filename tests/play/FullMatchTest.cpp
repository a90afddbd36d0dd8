// Whole matches from the start screen to an end-of-match panel and back, through presses only.
#include "UIFixture.h"

namespace testing_ui {
namespace {

class FullMatch : public UIFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start(static_cast<std::uint64_t>(40 + GetParam()));
    }
    // Closes whichever end-of-match panel is open and waits for the start screen.
    void closeEndPanel() {
        const char* close = shown(ui().LosePanel)    ? "YouLosePanel/Footer/TryAgainButton"
                            : shown(ui().WinAIPanel) ? "WinAIPanel/Content/ContinueButton"
                                                     : "localWinPanel/Content/CloseButton";
        ASSERT_TRUE(press(close));
        advance(1.2);
        EXPECT_TRUE(openPanels().empty());
        EXPECT_TRUE(shown(ui().StartGame));
        EXPECT_EQ(klons(), 0u);
    }
};

TEST_P(FullMatch, AgainstTheComputerEndsOnThePanelOfTheWinner) {
    const int mode = GetParam();
    match::CoinWallet::writeBalance(100);
    startComputerMatch(mode, 2, 0);
    ASSERT_TRUE(playByPresses());
    EXPECT_GT(gm().stats.moves, 4);
    const bool humanWon = gm().stats.winner == 0;
    advance(1.5);  // the win panel's opening and tally
    EXPECT_EQ(openPanels(), std::vector<std::string>{humanWon ? "WinAIPanel" : "YouLosePanel"});
    EXPECT_TRUE(gm().matchRunning()) << "the finished board stays behind the panel";
    EXPECT_EQ(match::CoinWallet::readBalance(), humanWon ? 100 + gm().earnedCoins : 100);
    closeEndPanel();
    EXPECT_FALSE(gm().matchRunning());
}

TEST_P(FullMatch, AgainstTheComputerPlayedOutWithTheDebugButtonEndsOnTheLosePanel) {
    const int mode = GetParam();
    startComputerMatch(mode, 4, 3);
    ASSERT_TRUE(pressElement(gm().avatarPart(3, 1)));
    at("ChooseAvatarPanel/Content/NameField").input->setText("tavn7352");
    ASSERT_TRUE(press("ChooseAvatarPanel/Content/SaveButton"));
    ASSERT_TRUE(press("DebugConsole/Content/CloseButton"));
    ASSERT_TRUE(press("Game/TestButtons/MakeEveryoneAIButton"));
    // The human's first roll still waits for the dice.
    ASSERT_TRUE(pressElement(*gm().Dice));
    ASSERT_TRUE(engine().runUntil([&] { return matchEnded(); }, 4 * 3600.0, true));
    // Every seat was the computer's: the match ends as a computer win.
    EXPECT_EQ(openPanels(), std::vector<std::string>{"YouLosePanel"});
    closeEndPanel();
}

TEST_P(FullMatch, LocalEndsOnTheLocalWinPanelNamingTheWinner) {
    const int mode = GetParam();
    startLocalMatch(mode, 2);
    const std::vector<std::string> names = {text(gm().p1), "", text(gm().p3), ""};
    ASSERT_TRUE(playByPresses());
    EXPECT_EQ(openPanels(), std::vector<std::string>{"localWinPanel"});
    EXPECT_EQ(text(ui().winLocalNameText), names[static_cast<std::size_t>(gm().stats.winner)]);
    advance(1.5);
    closeEndPanel();
}

std::string modeName(const ::testing::TestParamInfo<int>& info) {
    static const char* kNames[] = {"Quick", "Classic", "Master"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Modes, FullMatch, ::testing::Values(0, 1, 2), modeName);

}  // namespace
}  // namespace testing_ui
