// The reward dispatch with several offer panels open at once: each watched video goes to the
// first open offer in the fixed order, runs that offer's own operation, and leaves the others
// for the next video.
#include <gtest/gtest.h>

#include "play/GameServicesFixture.h"
#include "screens/WheelOfFortune.h"

namespace {

class RewardOrder : public testing_services::GameServicesFixture {
  protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        createServices();
        startNetworks();
    }
    bool open(const platform::Element* panel) { return ui::UIManager::isOpen(panel); }
    ui::WheelOfFortune& wheel() { return game->wheel(); }
};

TEST_F(RewardOrder, EachVideoGoesToTheNextOpenOfferInTurn) {
    gm().userChip = 1000;
    gm().earnedCoins = 300;
    match::CoinWallet::writeBalance(1300);
    for (platform::Element* panel : {ui().adPopup2, ui().spinPanel, ui().WinAIPanel})
        panel->setActive(true);

    // First the rewarded dice: its pop-up closes and the chooser opens; nothing else moves.
    mediation->completeVideo();
    EXPECT_EQ(gm().rewardedCounter, 1);
    EXPECT_FALSE(open(ui().adPopup2));
    EXPECT_TRUE(open(ui().rewardedPanel));
    EXPECT_TRUE(open(ui().spinPanel));
    EXPECT_FALSE(wheel().isWheelOfFortuneStarted);
    EXPECT_EQ(balance(), 1300);

    // Then the wheel, though the chooser is still open.
    mediation->completeVideo();
    EXPECT_TRUE(wheel().isWheelOfFortuneStarted);
    EXPECT_EQ(gm().rewardedCounter, 1);
    EXPECT_EQ(balance(), 1300);

    // A video while the wheel turns still belongs to the wheel: ignored, nothing doubled.
    const float speed = wheel().rotationspeed;
    mediation->completeVideo();
    EXPECT_EQ(wheel().rotationspeed, speed);
    EXPECT_EQ(balance(), 1300);

    // With the wheel's panel gone the coins are doubled.
    ui().spinPanel->setActive(false);
    mediation->completeVideo();
    EXPECT_EQ(balance(), 1600);
    EXPECT_EQ(gm().earnedCoins, 600);
}

TEST_F(RewardOrder, TheStartWithASixComesBeforeEveryOtherOffer) {
    for (platform::Element* panel : {ui().adPopup1, ui().adPopup2, ui().spinPanel})
        panel->setActive(true);
    ASSERT_TRUE(gm().matchRunning());
    ads().rewardBasedVideo->onEarnedReward();  // the direct network pays the same way
    EXPECT_FALSE(open(ui().adPopup1));
    EXPECT_EQ(gm().rolledDice, 6);
    EXPECT_TRUE(open(ui().adPopup2));
    EXPECT_FALSE(open(ui().rewardedPanel));
    EXPECT_EQ(gm().rewardedCounter, 2);
    EXPECT_FALSE(wheel().isWheelOfFortuneStarted);
}

TEST_F(RewardOrder, WithNoOfferOpenAVideoChangesNothing) {
    match::CoinWallet::writeBalance(500);
    gm().earnedCoins = 100;
    mediation->completeVideo();
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(gm().rewardedCounter, 2);
    EXPECT_FALSE(wheel().isWheelOfFortuneStarted);
    EXPECT_FALSE(open(ui().rewardedPanel));
}

}  // namespace
