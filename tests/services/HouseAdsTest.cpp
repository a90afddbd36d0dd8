// The desktop's house-ad networks: their cards in the scene, and a whole offer taken with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "localization/LocalizationManager.h"
#include "screens/WheelOfFortune.h"
#include "services/ServicesFixture.h"
#include "standins/HouseAds.h"

namespace {

using platform::Element;
using platform::HouseAdTiming;

class HouseAdsTest : public ::testing::Test {
  protected:
    HouseAdsTest() {
        canvas.size = {1080, 1920};
        network.start({});
        network.onVideoComplete.add([this] { events += "complete;"; });
        network.onVideoDismiss.add([this] { events += "dismiss;"; });
        network.onVideoShow.add([this] { events += "show;"; });
        network.onInterstitialDismiss.add([this] { events += "closed;"; });
    }

    void readyVideo() {
        network.loadRewardedVideo();
        engine.advance(timing.loadSeconds + 0.05);
        ASSERT_TRUE(network.isRewardedVideoReady());
    }
    Element* card(const char* name) { return canvas.find(name); }
    bool pressClose(const char* name) {
        Element* c = card(name);
        return c != nullptr && platform::press(*c->find("HouseAdClose"));
    }

    platform::Engine engine;
    Element& canvas = engine.root().addChild("Canvas");
    HouseAdTiming timing{0.5, 5.0};
    platform::HouseMediationAds network{timing};
    std::string events;
};

TEST_F(HouseAdsTest, ARewardedVideoWatchedToTheEndPaysOnceAndCloses) {
    readyVideo();
    network.showRewardedVideo();
    EXPECT_FALSE(network.isRewardedVideoReady());
    Element* c = card("HouseAdRewarded");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->tag, "housead");
    EXPECT_EQ(c->find("HouseAdCountdown")->label->text, "Reward in 5");
    engine.advance(2.5);
    EXPECT_EQ(c->find("HouseAdCountdown")->label->text, "Reward in 3");
    EXPECT_EQ(events, "show;");
    engine.advance(2.6);
    // The card is gone before the reward acts, so the player sees what was paid.
    EXPECT_EQ(events, "show;complete;dismiss;");
    EXPECT_EQ(card("HouseAdRewarded"), nullptr);
    EXPECT_FALSE(platform::HouseAdCards::fullScreenCardOpen());
    engine.advance(10.0);
    EXPECT_EQ(events, "show;complete;dismiss;");
}

TEST_F(HouseAdsTest, ARewardedVideoClosedEarlyPaysNothing) {
    readyVideo();
    network.showRewardedVideo();
    engine.advance(4.5);
    EXPECT_TRUE(pressClose("HouseAdRewarded"));
    engine.advance(5.0);
    EXPECT_EQ(events, "show;dismiss;");
}

TEST_F(HouseAdsTest, AnInterstitialIsACardUntilItsCloseButtonAndOnlyOneCardShowsAtATime) {
    network.loadInterstitial();
    readyVideo();
    ASSERT_TRUE(network.isInterstitialReady());
    network.showInterstitial();
    ASSERT_NE(card("HouseAdInterstitial"), nullptr);
    network.showRewardedVideo();  // refused while a card is up; the video stays ready
    EXPECT_EQ(card("HouseAdRewarded"), nullptr);
    EXPECT_TRUE(network.isRewardedVideoReady());
    EXPECT_TRUE(pressClose("HouseAdInterstitial"));
    EXPECT_EQ(events, "closed;");
    EXPECT_EQ(card("HouseAdInterstitial"), nullptr);
}

TEST_F(HouseAdsTest, NothingLoadsBeforeTheNetworkIsStartedAndTheBannerSitsAtTheBottom) {
    platform::HouseMediationAds idle{timing};
    idle.loadRewardedVideo();
    idle.loadBanner(platform::BannerPosition::Bottom, true);
    engine.advance(2.0);
    EXPECT_FALSE(idle.isRewardedVideoReady());
    EXPECT_EQ(idle.banner(), nullptr);

    network.loadBanner(platform::BannerPosition::Bottom, true);
    engine.advance(1.0);
    Element* banner = network.banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_LT(banner->localPosition.y, -800);
    network.hideBanner();
    EXPECT_FALSE(banner->activeSelf());
}

// The desktop as shipped: the bundled document starts the house networks, and a rewarded-dice
// offer is taken by watching the house video to its end.
class DesktopOfferTest : public testing_services::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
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
