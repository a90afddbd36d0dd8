// A whole offer taken with the desktop's house-ad networks in the game as shipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "localization/LocalizationManager.h"
#include "play/GameServicesFixture.h"
#include "screens/WheelOfFortune.h"
#include "standins/HouseAds.h"

namespace {

using platform::Element;
using platform::HouseAdTiming;

// The desktop as shipped: the bundled document starts the house networks, and a rewarded-dice
// offer is taken by watching the house video to its end.
class DesktopOfferTest : public testing_services::GameServicesFixture {
  protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        platform::App::platform = platform::RuntimePlatform::Desktop;
        platform::MediationAds::install(
            std::make_unique<platform::HouseMediationAds>(HouseAdTiming{0.5, 5.0}));
        platform::DirectAds::install(
            std::make_unique<platform::HouseDirectAds>(HouseAdTiming{0.5, 5.0}));
        mediation = nullptr;
        direct = nullptr;
    }
    // The shipped document read and one house video loaded.
    void readyHouseVideo() {
        createServices();
        cloud().Start();
        ASSERT_TRUE(finishDownload());
        step(3);
        ASSERT_TRUE(ads().IS_ADMOST_ACTIVE);
        ads().RequestRewardedVideo();
        advance(1.0);
        ASSERT_TRUE(ads().isRewardedVideoReady());
    }
};

TEST_F(DesktopOfferTest, TheRewardedDiceOfferPaysAfterTheHouseVideoInSight) {
    readyHouseVideo();
    gm().rewardedCounter = 2;
    ui().adPopup2->setActive(true);
    ads().ShowRewardedVideo();
    ASSERT_TRUE(platform::HouseAdCards::fullScreenCardOpen());
    ASSERT_TRUE(engine().runUntil([&] { return gm().rewardedCounter == 1; }, 10.0));
    // The card went as the reward was paid: the chooser it opened is what the player sees.
    EXPECT_FALSE(platform::HouseAdCards::fullScreenCardOpen());
    EXPECT_TRUE(ui::UIManager::isOpen(ui().rewardedPanel));
    advance(1.0);
    // The dismissed video asked for the next one.
    EXPECT_TRUE(ads().isRewardedVideoReady());
}

TEST_F(DesktopOfferTest, TheWheelStartsInSightOfThePlayer) {
    readyHouseVideo();
    ui().spinPanel->setActive(true);
    ads().ShowRewardedVideo();
    ASSERT_TRUE(platform::HouseAdCards::fullScreenCardOpen());
    ASSERT_TRUE(engine().runUntil([&] { return game->wheel().isWheelOfFortuneStarted; }, 10.0));
    EXPECT_FALSE(platform::HouseAdCards::fullScreenCardOpen());
}

TEST_F(DesktopOfferTest, TheBannerSpeaksTheLanguageJustChosen) {
    readyHouseVideo();
    advance(1.0);
    Element* text = game->canvas().find("HouseAdBannerText");
    ASSERT_NE(text, nullptr);
    const std::string english = text->label->text;
    ui().ChangeLanguageButtonAction();
    EXPECT_NE(text->label->text, english);
    EXPECT_EQ(text->label->text,
              localization::LocalizationManager::GetLocalizedText("HOUSE_BANNER"));
}

}  // namespace
