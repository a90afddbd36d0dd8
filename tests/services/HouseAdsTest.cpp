// The desktop's house-ad networks: their cards in the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "standins/HouseAds.h"

namespace {

using platform::Element;
using platform::HouseAdTiming;

// Plays house ads on a bare engine and canvas, and further down in the whole game with the house
// networks installed. A video is loaded, becomes ready after the load time, and is shown as a card
// that either counts down to its reward or is closed early. In the bare tests the callbacks append
// to one string, so a single comparison checks which of them ran, how often and in what order. The
// game tests go on to check that an offer is paid with the card already gone.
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

    // Waits 0.55 s for a load of 0.5 s, to stay clear of the exact moment. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    void readyVideo() {
        network.loadRewardedVideo();
        engine.advance(timing.loadSeconds + 0.05);
        ASSERT_TRUE(network.isRewardedVideoReady());
    }
    Element* card(const char* name) { return canvas.find(name); }
    // True only when the named card is in the scene and its close button took the press.
    bool pressClose(const char* name) {
        Element* c = card(name);
        return c != nullptr && platform::press(*c->find("HouseAdClose"));
    }

    platform::Engine engine;
    // A reference into the engine's tree, so the engine has to be declared before it.
    Element& canvas = engine.root().addChild("Canvas");
    // Half a second to load and five seconds of video, which is where the countdown starts.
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
    // After 2.5 s about 2.5 s remain, and the countdown rounds up to 3.
    EXPECT_EQ(c->find("HouseAdCountdown")->label->text, "Reward in 3");
    EXPECT_EQ(events, "show;");
    // Brings the total to 5.1 s, just past the end of the video.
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
    // Half a second short of the reward. The five seconds after the press run past the video's end
    // and would show a payment that was still pending.
    engine.advance(4.5);
    EXPECT_TRUE(pressClose("HouseAdRewarded"));
    engine.advance(5.0);
    EXPECT_EQ(events, "show;dismiss;");
}

TEST_F(HouseAdsTest, AnInterstitialIsACardUntilItsCloseButtonAndOnlyOneCardShowsAtATime) {
    // Requested before readyVideo, so that its one wait covers both loads.
    network.loadInterstitial();
    readyVideo();
    ASSERT_TRUE(network.isInterstitialReady());
    network.showInterstitial();
    ASSERT_NE(card("HouseAdInterstitial"), nullptr);
    network.showRewardedVideo();  // refused while a card is up; the video stays ready
    EXPECT_EQ(card("HouseAdRewarded"), nullptr);
    EXPECT_TRUE(network.isRewardedVideoReady());
    EXPECT_TRUE(pressClose("HouseAdInterstitial"));
    // The refused video fired no callback at all, or its show would stand in this string.
    EXPECT_EQ(events, "closed;");
    EXPECT_EQ(card("HouseAdInterstitial"), nullptr);
}

TEST_F(HouseAdsTest, NothingLoadsBeforeTheNetworkIsStartedAndTheBannerSitsAtTheBottom) {
    platform::HouseMediationAds idle{timing};
    idle.loadRewardedVideo();
    idle.loadBanner(platform::BannerPosition::Bottom, true);
    // Four times the load time, so a load that had begun would be finished by now.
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

}  // namespace
