// The end-of-match panels: the win panel's coin tally and multiplier, the local win panel, the
// lose panel's layout for two, three and four players, and the way back to the start screen.
#include <cmath>

#include "UIFixture.h"
#include "engine/TempFolder.h"
#include "store/SqliteStore.h"

namespace testing_ui {
namespace {

class EndOfMatch : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
    Element& winBox() { return *ui().WinAIPanel->child(0); }
    // The win panel's tally has run once its opening animation is over.
    void openWinPanel() {
        ui().WinPanelTween();
        advance(1.5);
    }
    float backdropAlpha(const Element* panel) { return panel->picture->color.a; }
};

TEST_F(EndOfMatch, AWinStoresTheOldBalancePlusTheCoinsThroughTheWallet) {
    testing_support::TempFolder folder;
    const auto file = folder / "ludo.db";
    useStoreIn(file);
    match::CoinWallet::writeBalance(1000);
    start();
    startComputerMatch(0, 2, 0);
    ASSERT_EQ(gm().userChip, 1000);
    endMatchWithWinner(0);
    ASSERT_TRUE(shown(ui().WinAIPanel));
    const std::int32_t earned = gm().earnedCoins;
    ASSERT_GT(earned, 0);
    EXPECT_FALSE(ui().winContinueButton->button->interactable) << "not before the tally";
    EXPECT_EQ(match::CoinWallet::readBalance(), 1000) << "stored when the opening ends";
    advance(1.5);
    EXPECT_TRUE(ui().winContinueButton->button->interactable);
    EXPECT_EQ(text(ui().WinAITotal), "+" + std::to_string(earned)) << "no multiplier animation";
    EXPECT_TRUE(gm().matchRunning()) << "the finished board stays behind the panel";
    EXPECT_EQ(gm().WinStreak, 1);
    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    advance(1.2);
    EXPECT_FALSE(gm().matchRunning()) << "leaving the panel clears the match";

    game.reset();
    useStoreIn(file);
    EXPECT_EQ(match::CoinWallet::readBalance(), 1000 + earned);
}

struct MultiplierCase {
    const char* name;
    float multiplier;
    std::int32_t earned;
    std::int32_t result;
    const char* shown;
};
void PrintTo(const MultiplierCase& c, std::ostream* os) {
    *os << c.name;
}

class WinMultiplier : public EndOfMatch, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(WinMultiplier, RollsTheCoinLabelToTheTruncatedProductAndStoresIt) {
    const auto c = GetParam();
    match::CoinWallet::writeBalance(200);
    startComputerMatch(1, 4, 3);
    ASSERT_EQ(gm().userChip, 200);
    gm().earnedCoins = c.earned;
    gm().wheelMultiplier = c.multiplier;
    ui().WinPanelTween();
    const float restY = ui().multiplier->localPosition.y;  // where the panel, fitted, puts it
    advance(1.5);
    EXPECT_EQ(gm().earnedCoins, c.result);
    EXPECT_EQ(match::CoinWallet::readBalance(), 200 + c.result);
    advance(1.0);
    EXPECT_EQ(text(ui().WinAITotal), std::to_string(c.result));
    EXPECT_EQ(text(ui().multiplier), c.shown);
    EXPECT_FLOAT_EQ(ui().multiplier->label->color.a, 1.0f);
    EXPECT_FLOAT_EQ(ui().multiplier->localPosition.y, restY - 15);  // the box at full size

    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    EXPECT_EQ(text(ui().multiplier), "");
    EXPECT_EQ(text(ui().WinAITotal), "");
    EXPECT_EQ(gm().wheelMultiplier, 1.0f);
    EXPECT_EQ(ui().multiplier->localPosition, ui().multiplierPos);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, WinMultiplier,
                         ::testing::Values(MultiplierCase{"double", 2.0f, 650, 1300, "2"},
                                           MultiplierCase{"half_again_truncates", 1.5f, 333, 499,
                                                          "1.5"}));

TEST_F(EndOfMatch, ABalanceNeverWrapsPastTheLargestAmount) {
    match::CoinWallet::writeBalance(1000000000);
    startComputerMatch(0, 2, 0);
    gm().earnedCoins = 2000000000;
    openWinPanel();
    EXPECT_EQ(match::CoinWallet::readBalance(), 2147483647);
}

TEST_F(EndOfMatch, ContinueSlidesThePanelAwayAndBringsTheStartScreenBackWithNoMatchLeft) {
    startComputerMatch(0, 2, 0);
    endMatchWithWinner(0);
    advance(1.5);
    const auto swipes = audioDevice->count("swipe");
    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    advance(0.25);
    // Mid-slide: both backdrops transparent, the start screen's content still off to the left.
    EXPECT_FLOAT_EQ(backdropAlpha(ui().WinAIPanel), 0.0f);
    EXPECT_FLOAT_EQ(backdropAlpha(ui().StartGame), 0.0f);
    EXPECT_GT(winBox().worldPosition().x, 0.0f);
    EXPECT_EQ(audioDevice->count("swipe"), swipes + 1);
    advance(0.3);
    EXPECT_FALSE(shown(ui().WinAIPanel));
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_EQ(klons(), 0u);
    EXPECT_EQ(winBox().localPosition, (platform::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(backdropAlpha(ui().WinAIPanel), 0.56f);
    EXPECT_LT(ui().StartGame->child(0)->worldPosition().x, 0.0f) << "still sliding in";
    advance(0.6);
    EXPECT_FLOAT_EQ(ui().StartGame->child(0)->worldPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(backdropAlpha(ui().StartGame), 0.56f);
}

TEST_F(EndOfMatch, TheOpeningPopsTheContentFromNothingToFullSize) {
    startComputerMatch(0, 2, 0);
    endMatchWithWinner(0);
    EXPECT_EQ(winBox().scale, (platform::Vec2{0, 0}));
    advance(1.5);
    EXPECT_NEAR(winBox().scale.x, 1.0f, 1e-4);
    EXPECT_EQ(audioDevice->count("win"), 1u);
}

TEST_F(EndOfMatch, TheCoinLabelAndTheOfferSitWhereTheRewardLooksForThem) {
    EXPECT_EQ(winBox().child(9), ui().WinAITotal);
    EXPECT_EQ(winBox().child(10), ui().doubleCoinsButton);
    EXPECT_FALSE(ui().doubleCoinsButton->activeSelf());
}

TEST_F(EndOfMatch, TheBackKeyWaitsForTheTallyThenContinues) {
    startComputerMatch(0, 2, 0);
    endMatchWithWinner(0);
    backKey();
    advance(0.6);
    EXPECT_TRUE(shown(ui().WinAIPanel)) << "nothing on the panel is pressed before the tally";
    advance(1.0);
    backKey();
    advance(1.2);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_FALSE(platform::App::quitRequested());
}

TEST_F(EndOfMatch, ASecondPressWhileThePanelSlidesAwayChangesNothing) {
    startComputerMatch(0, 3, 0);
    endMatchWithWinner(2);
    const platform::Vec2 rest = ui().LosePanel->localPosition;
    ASSERT_TRUE(press("YouLosePanel/Footer/TryAgainButton"));
    advance(0.3);
    const auto swipes = audioDevice->count("swipe");
    ASSERT_TRUE(press("YouLosePanel/Footer/TryAgainButton"));
    advance(1.2);
    EXPECT_EQ(audioDevice->count("swipe"), swipes);
    EXPECT_EQ(ui().LosePanel->localPosition, rest);
    EXPECT_FALSE(shown(ui().LosePanel));
    EXPECT_TRUE(shown(ui().StartGame));
}

// ---- local win ----

TEST_F(EndOfMatch, LocalWinNamesTheWinnerAndTheBackKeyClosesItAndClearsTheMatch) {
    startLocalMatch(0, 4);
    const std::string winnerName = text(gm().p3);
    endMatchWithWinner(2);
    EXPECT_EQ(openPanels(), std::vector<std::string>{"localWinPanel"});
    EXPECT_EQ(text(ui().winLocalNameText), winnerName);
    EXPECT_TRUE(gm().matchRunning()) << "the finished board stays behind the panel";
    advance(1.5);
    backKey();
    advance(1.2);
    EXPECT_FALSE(gm().matchRunning());
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_EQ(klons(), 0u);
}

// ---- typed names on the panels ----

// A name is whatever a person typed: the panels show its tags, they never obey them.
TEST_F(EndOfMatch, TypedNamesReachThePanelsAsTypedNotAsMarkup) {
    const std::string typed = "<size=400>Ada";
    auto plain = [](const Element* e) { return e != nullptr && e->label && !e->label->richText; };

    ASSERT_TRUE(press("StartGame/Content/LocalButton"));
    ASSERT_TRUE(press("GameModeSelector/Content/QuickButton"));
    at("Local/Content/NameField3").input->setText(typed);
    ASSERT_TRUE(press("Local/Content/FourButton"));
    ASSERT_TRUE(press("Local/Content/StartButton"));
    ASSERT_EQ(text(gm().p3), typed);
    for (const Element* seat : {gm().p1, gm().p2, gm().p3, gm().p4})
        EXPECT_TRUE(plain(seat)) << seat->name;
    endMatchWithWinner(2);
    EXPECT_EQ(text(ui().winLocalNameText), typed);
    EXPECT_TRUE(plain(ui().winLocalNameText));

    store().SetString("PlayerName", typed);
    start();
    startComputerMatch(0, 4, 0);
    endMatchWithWinner(1);
    ASSERT_TRUE(shown(ui().LosePanel));
    const Element* humanBar = nullptr;
    for (const auto& bar : ui().LosePanel->child(1)->children())
        if (bar->activeSelf() && bar->childCount() > 0 && text(bar->child(0)) == typed)
            humanBar = bar.get();
    ASSERT_NE(humanBar, nullptr) << "the human's bar";
    EXPECT_TRUE(plain(humanBar->child(0)));
    EXPECT_TRUE(plain(ui().LosePanelWinnerText));
}

// ---- lose panel ----

struct LoseCase {
    const char* name;
    int players;
    int winner;
    std::string winnerName;
    std::vector<std::string> bars;  // the shown bars, top to bottom
    float heightFactor;
};
void PrintTo(const LoseCase& c, std::ostream* os) {
    *os << c.name;
}

class LoseLayout : public EndOfMatch, public ::testing::WithParamInterface<LoseCase> {
  protected:
    // The name bars on show, top to bottom.
    std::vector<Element*> shownBars() {
        std::vector<Element*> bars;
        for (const auto& e : ui().LosePanel->child(1)->children())
            if (e.get() == ui().loseBar || e->tag == "instantiatedbar")
                if (e->activeSelf()) bars.push_back(e.get());
        std::sort(bars.begin(), bars.end(),
                  [](Element* a, Element* b) { return a->localPosition.y > b->localPosition.y; });
        return bars;
    }
};

TEST_P(LoseLayout, StacksTheLosersUnderTheTopLineAndNamesTheWinner) {
    const auto c = GetParam();
    startComputerMatch(0, c.players, 0);
    gm().WinStreak = 3;
    endMatchWithWinner(c.winner);
    ASSERT_EQ(openPanels(), std::vector<std::string>{"YouLosePanel"});
    EXPECT_EQ(gm().WinStreak, 0);
    EXPECT_TRUE(gm().matchRunning()) << "the finished board stays behind the panel";
    engine().step();
    EXPECT_EQ(audioDevice->count("lose"), 1u);

    const Element& header = *ui().LosePanel->child(0);
    const Element& middle = *ui().LosePanel->child(1);
    const Element& footer = *ui().LosePanel->child(2);
    const Element& topLine = *middle.child(0);
    EXPECT_FLOAT_EQ(middle.size.y, ui().midPanelHeight * c.heightFactor);
    EXPECT_FLOAT_EQ(middle.localPosition.y + middle.size.y / 2,
                    header.localPosition.y - header.size.y / 2);
    EXPECT_FLOAT_EQ(topLine.localPosition.y, middle.size.y / 2);
    EXPECT_FLOAT_EQ(footer.localPosition.y, middle.localPosition.y - middle.size.y / 2);

    EXPECT_EQ(text(ui().LosePanelWinnerText), c.winnerName);
    const auto bars = shownBars();
    ASSERT_EQ(bars.size(), c.bars.size());
    for (std::size_t k = 0; k < bars.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(text(bars[k]->child(0)), c.bars[k]);
        EXPECT_FLOAT_EQ(bars[k]->localPosition.y,
                        topLine.localPosition.y - 130.0f - 130.0f * static_cast<float>(k));
    }
    EXPECT_EQ(ui().insObj.size(), c.players == 2 ? 0u : static_cast<std::size_t>(c.players));
    EXPECT_FALSE(gm().Dice->button->enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LoseLayout,
    ::testing::Values(LoseCase{"two", 2, 2, "Bot 1", {"Player"}, 1.0f},
                      LoseCase{
                          "three_second_computer_wins", 3, 3, "Bot 2", {"Player", "Bot 1"}, 1.3f},
                      LoseCase{"four", 4, 1, "Bot 1", {"Player", "Bot 2", "Bot 3"}, 1.6f}));

TEST_F(EndOfMatch, TryAgainDestroysTheBarsAndTheNextLoseShowsThePanelInItsPlace) {
    startComputerMatch(0, 4, 0);
    const platform::Vec2 rest = ui().LosePanel->localPosition;
    endMatchWithWinner(3);
    ASSERT_TRUE(press("YouLosePanel/Footer/TryAgainButton"));
    advance(0.25);
    EXPECT_GT(ui().LosePanel->localPosition.x, rest.x) << "leaving to the right";
    EXPECT_FLOAT_EQ(backdropAlpha(ui().LosePanel), 0.0f);
    advance(1.0);
    EXPECT_FALSE(shown(ui().LosePanel));
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_EQ(klons(), 0u);
    EXPECT_TRUE(ui().insObj.empty());
    EXPECT_TRUE(platform::findAllByTag(game->canvas(), "instantiatedbar").empty());
    EXPECT_EQ(ui().LosePanel->localPosition, rest);

    startComputerMatch(0, 2, 0);
    endMatchWithWinner(2);
    EXPECT_EQ(ui().LosePanel->localPosition, rest);
    EXPECT_FLOAT_EQ(backdropAlpha(ui().LosePanel), 0.56f);
    EXPECT_TRUE(shown(ui().loseBar));
}

TEST_F(EndOfMatch, ALosePanelLeftOpenDoesNotPileUpBars) {
    for (int i = 0; i < 3; ++i) {
        startComputerMatch(0, 4, 0);
        endMatchWithWinner(2);
        ui().LosePanel->setActive(false);
        ui().StartGame->setActive(true);
    }
    EXPECT_EQ(ui().insObj.size(), 4u);
    frames(1);
    EXPECT_EQ(platform::findAllByTag(game->canvas(), "instantiatedbar").size(), 4u);
}

TEST_F(EndOfMatch, AnUnexpectedCountStillOpensThePanelAndItsCloseClearsTheMatch) {
    startComputerMatch(0, 2, 0);
    ui().LosePanelWinnerText->label->text = "before";
    ui().showLosePanel(2, 5);
    EXPECT_TRUE(shown(ui().LosePanel));
    EXPECT_EQ(text(ui().LosePanelWinnerText), "before");
    EXPECT_TRUE(gm().matchRunning());
    ASSERT_TRUE(press("YouLosePanel/Footer/TryAgainButton"));
    advance(1.2);
    EXPECT_FALSE(gm().matchRunning());
}

}  // namespace
}  // namespace testing_ui
