// Which offer a watched video rewards: the advertising facade over scriptable networks in the
// whole game, with the offer panels open as the test puts them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "play/GameServicesFixture.h"

namespace {

using testing_services::PrintTo;

class AdManagerTest : public testing_services::GameServicesFixture {
  protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        createServices();
    }

    // Both networks started; their first videos and interstitials not yet requested.
    void startBoth() { startNetworks(); }
};

// ---- the reward ----

struct Dispatch {
    const char* name;
    std::vector<const char*> open;  // panels open when the video completes
    int counterAfter;               // rewardedCounter (2 before)
    bool coinsDoubled;
};

class RewardDispatchTest : public AdManagerTest, public ::testing::WithParamInterface<Dispatch> {
  protected:
    platform::Element* panel(const std::string& name) {
        if (name == "adPopup1") return ui().adPopup1;
        if (name == "adPopup2") return ui().adPopup2;
        if (name == "spinPanel") return ui().spinPanel;
        if (name == "WinAIPanel") return ui().WinAIPanel;
        return nullptr;
    }
};

// The first open panel in the fixed order takes the reward, and only it.
TEST_P(RewardDispatchTest, TheFirstOpenOfferTakesTheReward) {
    const Dispatch& d = GetParam();
    startBoth();
    gm().rewardedCounter = 2;
    gm().userChip = 1000;
    gm().earnedCoins = 300;
    match::CoinWallet::writeBalance(1300);
    for (const char* name : d.open)
        panel(name)->setActive(true);
    mediation->completeVideo();
    EXPECT_EQ(gm().rewardedCounter, d.counterAfter);
    EXPECT_EQ(balance(), d.coinsDoubled ? 1600 : 1300);
    EXPECT_EQ(gm().earnedCoins, d.coinsDoubled ? 600 : 300);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RewardDispatchTest,
    ::testing::Values(
        Dispatch{"NoPanel", {}, 2, false},
        Dispatch{
            "StartWithSixFirst", {"adPopup1", "adPopup2", "spinPanel", "WinAIPanel"}, 2, false},
        Dispatch{"RewardedDiceBeforeWheel", {"adPopup2", "spinPanel", "WinAIPanel"}, 1, false},
        Dispatch{"WheelBeforeDoubleCoins", {"spinPanel", "WinAIPanel"}, 2, false},
        Dispatch{"DoubleCoinsLast", {"WinAIPanel"}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, TheRewardedDiceRewardCountsDownOnTheBadge) {
    startBoth();
    gm().rewardedCounter = 2;
    ui().adPopup2->setActive(true);
    mediation->completeVideo();
    EXPECT_EQ(gm().rewardedCounter, 1);
    EXPECT_EQ(gm().rewardedCounterObject->child(0)->label->text, "1");
}

TEST_F(AdManagerTest, DoubleCoinsStoresTwiceTheWinHidesTheOfferAndReportsTheBalance) {
    startBoth();
    board().ConnectOrDisconnectOnGooglePlayGames();
    step(3);  // signed in and reconciled
    ASSERT_TRUE(leaderboard->isAuthenticated());
    gm().userChip = 1000;
    gm().earnedCoins = 300;
    match::CoinWallet::writeBalance(1300);  // what the tally wrote when the panel opened
    ui().WinAIPanel->setActive(true);
    ui().doubleCoinsButton->setActive(true);
    platform::Element* menu = ui().StartGame->child(0);
    const float menuX = menu->localPosition.x;
    platform::tween::moveLocalX(*menu, menuX + 500, 1.0);
    step(3);

    ads().rewardBasedVideo->onEarnedReward();  // the direct network pays the same way

    EXPECT_EQ(balance(), 1600);
    EXPECT_EQ(gm().earnedCoins, 600);
    EXPECT_FALSE(ui().doubleCoinsButton->activeSelf());
    EXPECT_EQ(ui().WinAITotal->label->text, "600");
    EXPECT_EQ(leaderboard->reports, std::vector<std::int64_t>{1600});
    // The menu's slide stopped where it was, short of its end.
    const float stoppedAt = menu->localPosition.x;
    advance(2.0);
    EXPECT_EQ(menu->localPosition.x, stoppedAt);
    EXPECT_LT(stoppedAt, menuX + 500);
}

// A network may report one video twice; a balance at the top may not wrap round to a debt.
TEST_F(AdManagerTest, EachWinPanelDoublesItsCoinsOnceAndTheBalanceStopsAtTheTop) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* name;
        std::int32_t before, earned, balance, shown;
    } cases[] = {
        {"ordinary", 1000, 300, 1600, 600},
        {"near the top", 2'000'000'000, 100'000'000, kTop, 200'000'000},
        {"the doubling itself too large", 0, 1'500'000'000, kTop, kTop},
    };
    startBoth();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm().userChip = c.before;
        gm().earnedCoins = c.earned;
        ui().WinAIPanel->setActive(true);
        ui().OpenWinPanelAction();  // the tally of a new win panel
        mediation->completeVideo();
        mediation->completeVideo();
        ads().rewardBasedVideo->onEarnedReward();
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(gm().earnedCoins, c.shown);
        ui().WinAIPanel->setActive(false);
    }
}

TEST_F(AdManagerTest, ClosingADirectVideoClosesTheStartWithASixOfferAndFreesTheDice) {
    startDirectOnly();
    ui().adPopup1->setActive(true);
    gm().Dice->button->enabled = false;  // as the open offer keeps it
    ads().videoAdActive = true;
    direct->rewarded()->close();
    EXPECT_FALSE(ui::UIManager::isOpen(ui().adPopup1));
    EXPECT_FALSE(ads().videoAdActive);
    EXPECT_TRUE(gm().Dice->button->enabled);
    EXPECT_EQ(gm().rewardedCounter, 2);
}

}  // namespace
