// The advertising facade over scriptable networks: which network serves and what the events do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/ServicesFixture.h"

namespace {

using platform::LogCapture;
using testing_services::PrintTo;

class AdManagerTest : public testing_services::ServicesFixture {
  protected:
    // The base fixture is set up first, because createServices builds on it. The facade therefore
    // already exists when a test body begins.
    void SetUp() override {
        ServicesFixture::SetUp();
        createServices();
    }

    // Both networks started; their first videos and interstitials not yet requested.
    void startBoth() { startNetworks(); }

    // Copies the captured texts in order, so that ElementsAre can compare the whole log: an extra,
    // missing or reordered line fails the test.
    std::vector<std::string> lines(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& l : log.lines)
            out.push_back(l.text);
        return out;
    }
};

TEST_F(AdManagerTest, CreationPublishesTheFirstFacadeOnlyAndStartsInactive) {
    EXPECT_EQ(services::AdManager::instance, &ads());
    EXPECT_FALSE(ads().IS_ADMOST_ACTIVE);
    EXPECT_EQ(ads().rewardedAdUnitID, "house-rewarded");
    EXPECT_EQ(ads().interstitialAdUnitId, "house-interstitial");
    auto& second = engine().root().addChild("Second").addBehaviour<services::AdManager>();
    // Raised by hand first, so that the false checked below can only come from Awake clearing it
    // and not from a default value.
    second.IS_ADMOST_ACTIVE = true;
    second.Awake();
    EXPECT_EQ(services::AdManager::instance, &ads());
    EXPECT_FALSE(second.IS_ADMOST_ACTIVE);
}

TEST_F(AdManagerTest, TheDirectUnitsAreBuildSettings) {
    ASSERT_TRUE(platform::Settings::set("ads.direct.rewarded_unit", "unit-r"));
    ASSERT_TRUE(platform::Settings::set("ads.direct.interstitial_unit", "unit-i"));
    // ads() was created in SetUp, before these settings were written, so a second facade is woken
    // after them.
    auto& other = engine().root().addChild("Other").addBehaviour<services::AdManager>();
    other.Awake();
    other.InitAds();
    step(2);
    // The units are recorded in the order rewarded, interstitial, banner. Only the first two were
    // set, so the banner keeps its house unit.
    EXPECT_EQ(direct->state().unitIds,
              (std::vector<std::string>{"unit-r", "unit-i", "house-banner"}));
}

TEST_F(AdManagerTest, InitAdPropertiesWithoutARecordThrowsStaysInactiveAndLogsNothing) {
    LogCapture log;
    // The exception leaves InitAdProperties, so the caller has to handle a missing record. It is
    // thrown before the mediation network starts and before the active flag is raised.
    EXPECT_THROW(ads().InitAdProperties(), std::runtime_error);
    EXPECT_FALSE(ads().IS_ADMOST_ACTIVE);
    EXPECT_FALSE(mediation->started);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AdManagerTest, StartingBothNetworksLogsTheirStepsAndTheBannerComesFromTheMediationNetwork) {
    LogCapture log;
    startBoth();
    // The mediation banner is requested before that network reports itself initialised, and the
    // direct network's lines come last. The capture was opened before startBoth, or these lines
    // would be missed.
    EXPECT_THAT(lines(log),
                ::testing::ElementsAre("Banner requested ADMOST", "ADMOST INITIALIZED...",
                                       "Banner is ready.", "ADMOB INITIALIZED...",
                                       "MobileAds initialized."));
    EXPECT_TRUE(mediation->bannerAutoShow);
    EXPECT_TRUE(mediation->bannerVisible);
    EXPECT_TRUE(ads().isBannerLoaded);
    EXPECT_TRUE(ads().isBannerReady);
    // The direct banner is not made while the mediation network is active.
    EXPECT_EQ(direct->banner(), nullptr);
    EXPECT_TRUE(direct->testDevices.empty());
    // The direct video and interstitial objects are made even while the mediation network is
    // active. ShowRewardedVideo needs the first of them to fall back on when no mediation video is
    // ready.
    EXPECT_NE(ads().rewardBasedVideo, nullptr);
    EXPECT_NE(ads().interstitial, nullptr);
}

TEST_F(AdManagerTest, WithoutTheMediationNetworkTheDirectBannerLoadsAndShows) {
    LogCapture log;
    startDirectOnly();
    // Asserted and not merely expected, since the lines below go through this pointer.
    ASSERT_NE(direct->banner(), nullptr);
    EXPECT_TRUE(ads().isBannerLoaded);
    EXPECT_TRUE(direct->banner()->shown);
    EXPECT_TRUE(log.contains("HandleAdLoaded event received"));
    // Once a banner is loaded no other is requested.
    ads().RequestAds();
    EXPECT_EQ(direct->state().banners.size(), 1u);
}

TEST_F(AdManagerTest, DebugModeUsesTheNetworksTestInterstitialUnit) {
    // Must be set before InitAds runs, as the units are handed to the network during that start.
    ads().debugMode = true;
    startDirectOnly();
    // Index 1 is the interstitial's place in the order rewarded, interstitial, banner.
    EXPECT_EQ(direct->state().unitIds.at(1), "scripted-test-interstitial");
}

// ---- mediation events ----

struct MediationEvent {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Takes the network as an argument, because the rows are built before a fixture, and so its
    // mediation pointer, exists.
    std::function<void(platform::ScriptedMediationAds&)> fire;
    // Must not be null: the test reads its first character to tell whether a line is expected.
    const char* logLine;  // empty: none expected
};

class MediationEventTest : public AdManagerTest,
                           public ::testing::WithParamInterface<MediationEvent> {};

TEST_P(MediationEventTest, ReachesItsHandler) {
    startBoth();
    // Opened after the start, so that the start-up lines do not mix with the one line the event
    // may write.
    LogCapture log;
    GetParam().fire(*mediation);
    if (*GetParam().logLine != '\0')
        EXPECT_THAT(lines(log), ::testing::ElementsAre(GetParam().logLine));
    else
        EXPECT_TRUE(log.lines.empty());
}

// The rows for VideoFail and VideoShow expect silence; for a failed video even the reason passed
// in is not logged. A failed interstitial does log its reason, appended to a fixed prefix.
INSTANTIATE_TEST_SUITE_P(
    Handlers, MediationEventTest,
    ::testing::Values(
        MediationEvent{"InterstitialReady", [](auto& m) { m.onInterstitialReady(); },
                       "admost interstitial ready for show."},
        MediationEvent{"InterstitialFail", [](auto& m) { m.onInterstitialFail("timeout"); },
                       "INTERSTITIAL PROBLEM:timeout"},
        MediationEvent{"InterstitialShow", [](auto& m) { m.onInterstitialShow(); },
                       "show interstitial."},
        MediationEvent{"VideoReady", [](auto& m) { m.onVideoReady(); }, "Video is ready."},
        MediationEvent{"VideoFail", [](auto& m) { m.onVideoFail("x"); }, ""},
        MediationEvent{"VideoShow", [](auto& m) { m.onVideoShow(); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AVideoReadySetsTheFlagsAndACompletedOneClearsThem) {
    startBoth();
    // Both start as true, so that the false values below prove the ready handler reset them.
    ads().isRewardedGive = ads().isRewardedClosed = true;
    mediation->onVideoReady();
    EXPECT_TRUE(ads().isRewardedLoaded);
    EXPECT_FALSE(ads().isRewardedGive);
    EXPECT_FALSE(ads().isRewardedClosed);
    mediation->completeVideo();
    EXPECT_FALSE(ads().isRewardedLoaded);
}

TEST_F(AdManagerTest, ADismissedVideoRequestsTheNext) {
    startBoth();
    // Counted as a difference, so the test does not depend on how many loads the start itself
    // made.
    const auto before = mediation->count("loadRewardedVideo");
    mediation->dismissVideo();
    EXPECT_EQ(mediation->count("loadRewardedVideo"), before + 1);
    // Gives the scripted load time to finish. The second dismissal then finds a video ready and
    // leaves the count at before + 1.
    step(2);
    EXPECT_TRUE(mediation->isRewardedVideoReady());
    mediation->dismissVideo();  // one is ready: nothing more is loaded
    EXPECT_EQ(mediation->count("loadRewardedVideo"), before + 1);
}

TEST_F(AdManagerTest, HandlersAreRegisteredOnceEvenWhenTheNetworkIsStartedTwice) {
    startBoth();
    // A second start that added the handlers again would make the single callback below log its
    // line twice.
    startNetworks();
    LogCapture log;
    mediation->onVideoReady();
    EXPECT_EQ(log.count("Video is ready."), 1u);
}

// ---- which network serves ----

struct Readiness {
    const char* name;
    // Chooses between startBoth and startDirectOnly.
    bool mediationActive;
    bool mediationReady;
    bool directLoaded;
    // In no row do both show counts rise: one call to ShowRewardedVideo shows one video at most.
    int mediationShows;
    int directShows;
    // Expected from isRewardedVideoReady, which is true when either network could serve the video.
    bool ready;  // the offers' test
};

class ShowRewardedTest : public AdManagerTest, public ::testing::WithParamInterface<Readiness> {};

TEST_P(ShowRewardedTest, PrefersAReadyMediationVideo) {
    const Readiness& r = GetParam();
    if (r.mediationActive)
        startBoth();
    else
        startDirectOnly();
    mediation->setVideoReady(r.mediationReady);
    // One load is made and finished first, so that no pending load can later change the state
    // setLoaded forces.
    ads().rewardBasedVideo->load({});
    step();
    // The facade holds the object through the network's general type. The unchecked cast is valid
    // only because the fixture installed the scripted direct network.
    static_cast<platform::ScriptedDirectRewarded*>(ads().rewardBasedVideo.get())
        ->setLoaded(r.directLoaded);
    // Asked before the show, since showing a video may use it up.
    EXPECT_EQ(ads().isRewardedVideoReady(), r.ready);
    ads().ShowRewardedVideo();
    EXPECT_EQ(mediation->videoShows, r.mediationShows);
    EXPECT_EQ(direct->rewarded()->shows, r.directShows);
}

// OnlyDirectReady is the fallback: the mediation network is active but has no video, so its show
// count stays 0 and the direct one becomes 1. In BothReady the direct video is loaded too, yet it
// is left alone.
INSTANTIATE_TEST_SUITE_P(
    Networks, ShowRewardedTest,
    ::testing::Values(Readiness{"BothReady", true, true, true, 1, 0, true},
                      Readiness{"OnlyDirectReady", true, false, true, 0, 1, true},
                      Readiness{"NeitherReady", true, false, false, 0, 0, false},
                      Readiness{"MediationInactive", false, false, true, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, NoVideoIsReadyBeforeTheDirectObjectExists) {
    // No network has been started, so the direct object is still null, and both the readiness test
    // and the show have to cope with that.
    EXPECT_FALSE(ads().hasRewardedVideoObject());
    EXPECT_FALSE(ads().isRewardedVideoReady());
    ads().ShowRewardedVideo();  // nothing to show, nothing breaks
    EXPECT_EQ(mediation->videoShows, 0);
}

TEST_F(AdManagerTest, WithoutTheMediationNetworkRequestsLoadTheDirectObjectsOnce) {
    startDirectOnly();
    ads().RequestRewardedVideo();
    ads().RequestInterstitial();
    EXPECT_EQ(direct->rewarded()->loads, 1);
    EXPECT_EQ(direct->interstitial()->loads, 1);
    // Lets both loads finish. The second pair of requests then finds loaded objects and the counts
    // stay at 1.
    step();
    ads().RequestRewardedVideo();  // loaded: not again
    ads().RequestInterstitial();
    EXPECT_EQ(direct->rewarded()->loads, 1);
    EXPECT_EQ(direct->interstitial()->loads, 1);
    EXPECT_EQ(mediation->count("loadRewardedVideo"), 0u);
    EXPECT_EQ(mediation->count("loadInterstitial"), 0u);
}

TEST_F(AdManagerTest, OnceTheMediationNetworkIsActiveRequestsGoToIt) {
    // The direct objects exist here too, which is why their load counts can be read below and must
    // be 0.
    startBoth();
    LogCapture log;
    ads().RequestRewardedVideo();
    ads().RequestInterstitial();
    EXPECT_EQ(mediation->count("loadRewardedVideo"), 1u);
    EXPECT_EQ(mediation->count("loadInterstitial"), 1u);
    step();
    ads().RequestRewardedVideo();  // ready: not again
    ads().RequestInterstitial();
    EXPECT_EQ(mediation->count("loadRewardedVideo"), 1u);
    EXPECT_EQ(mediation->count("loadInterstitial"), 1u);
    EXPECT_TRUE(log.contains("Insterstitial already loaded"));
    EXPECT_EQ(direct->rewarded()->loads, 0);
    EXPECT_EQ(direct->interstitial()->loads, 0);
}

TEST_F(AdManagerTest, TheMediationOnlyRequestsLogWhatTheyDo) {
    startBoth();
    LogCapture log;
    ads().RequestRewardedAdmost();
    ads().RequestInterstitialAdmost();
    // The scripted loads answer only on a step. That puts both request lines before both ready
    // lines, and lets the second pair of requests find everything loaded.
    step();
    ads().RequestRewardedAdmost();
    ads().RequestInterstitialAdmost();
    EXPECT_THAT(lines(log),
                ::testing::ElementsAre("Rewarded requested ADMOST", "Interstitial requested ADMOST",
                                       "Video is ready.", "admost interstitial ready for show.",
                                       "Rewarded already loaded", "Insterstitial already loaded"));
}

TEST_F(AdManagerTest, ALoadThatThrowsIsLoggedForInterstitialsAndSwallowedForVideos) {
    startDirectOnly();
    // Set after the start, so that only the two requests below meet the exception. Neither lets it
    // reach the caller.
    direct->state().throwOnLoad = true;
    LogCapture log;
    ads().RequestRewardedVideo();
    EXPECT_TRUE(log.lines.empty());
    ads().RequestInterstitial();
    EXPECT_THAT(lines(log), ::testing::ElementsAre("Interstitial requested ADMOB",
                                                   "Request interstitial error..."));
}

TEST_F(AdManagerTest, DirectLoadFailuresLogTheirReason) {
    startDirectOnly();
    // The load itself succeeds as a call and then fails through its callback on a later step,
    // unlike a load that throws at once.
    direct->state().fillRewarded = false;
    LogCapture log;
    ads().RequestRewardedVideo();
    step();
    EXPECT_TRUE(log.contains("Ad failed to load, reason:no fill"));
}

// ---- interstitials ----

TEST_F(AdManagerTest, TheDirectInterstitialWithNothingLoadedClearsTheFlagAfterAFifthOfASecond) {
    startDirectOnly();
    LogCapture log;
    ads().ShowInterstitial();
    // The flag goes up at the call itself, before it is known whether an interstitial is loaded.
    EXPECT_TRUE(ads().videoAdActive);
    advance(0.1);
    EXPECT_TRUE(ads().videoAdActive);
    // 0.1 s is short of the 0.2 s delay; with 0.15 s more, 0.25 s have passed and the flag is down
    // again.
    advance(0.15);
    EXPECT_FALSE(ads().videoAdActive);
    EXPECT_EQ(direct->interstitial()->shows, 0);
    EXPECT_THAT(lines(log), ::testing::ElementsAre("showinterstitial aktif"));
}

TEST_F(AdManagerTest, ALoadedDirectInterstitialShowsAndItsCloseLoadsTheNext) {
    startDirectOnly();
    ads().RequestInterstitial();
    step();
    ads().ShowInterstitial();
    // Passes the 0.2 s delay that the direct network's interstitial waits before it shows.
    advance(0.25);
    auto* shown = direct->interstitial();
    EXPECT_EQ(shown->shows, 1);
    EXPECT_TRUE(ads().videoAdActive);
    shown->close();
    EXPECT_FALSE(ads().videoAdActive);
    // One load came from the request above and one from the close. The same object is used again,
    // so the counter carries on.
    EXPECT_EQ(shown->loads, 2);
}

TEST_F(AdManagerTest, TheMediationInterstitialShowsWhenReadyAndItsDismissClearsTheFlag) {
    startBoth();
    LogCapture log;
    ads().ShowInterstitial();  // none ready
    // With nothing ready the flag is not raised, whereas the direct path raises it and lowers it
    // after its delay.
    EXPECT_FALSE(ads().videoAdActive);
    EXPECT_EQ(mediation->interstitialShows, 0);
    mediation->setInterstitialReady(true);
    ads().ShowInterstitial();
    EXPECT_TRUE(ads().videoAdActive);
    EXPECT_EQ(mediation->interstitialShows, 1);
    mediation->dismissInterstitial();
    EXPECT_FALSE(ads().videoAdActive);
    // The line is written on both calls, including the one that showed nothing.
    EXPECT_EQ(log.count("admost aktif"), 2u);
}

TEST_F(AdManagerTest, WithoutInternetNoInterstitialIsShown) {
    startBoth();
    // An interstitial is ready, so only the missing connection can be what stops the show.
    mediation->setInterstitialReady(true);
    platform::App::setInternetReachable(false);
    ads().ShowInterstitial();
    EXPECT_EQ(mediation->interstitialShows, 0);
    EXPECT_FALSE(ads().videoAdActive);
}

// ---- routines ----

TEST_F(AdManagerTest, TheDelayedBannerWaitsForTheRemoteConfiguration) {
    LogCapture log;
    ads().StartCoroutine(ads().ShowBannerIenumerator());
    // Two seconds without a configuration show that the routine waits for a condition and not for
    // a time. Once the networks are started, a further step lets it go on.
    advance(2.0);
    EXPECT_FALSE(log.contains("load banner"));
    startNetworks();
    step();
    EXPECT_TRUE(log.contains("load banner"));
}

TEST_F(AdManagerTest, TheDelayedRewardedRequestWaitsAThirdOfASecond) {
    startBoth();
    const auto before = mediation->count("loadRewardedVideo");
    ads().StartCoroutine(ads().RequestDelayForRewarded());
    advance(0.25);
    EXPECT_EQ(mediation->count("loadRewardedVideo"), before);
    // 0.25 s is short of a third of a second; 0.35 s is past it, so exactly one request has been
    // added.
    advance(0.1);
    EXPECT_EQ(mediation->count("loadRewardedVideo"), before + 1);
}

TEST_F(AdManagerTest, BannerShowAndHideGoToTheMediationNetwork) {
    startBoth();
    ads().hideBanner();
    EXPECT_FALSE(mediation->bannerVisible);
    ads().showBanner();
    EXPECT_TRUE(mediation->bannerVisible);
    ads().HideBanner();
    EXPECT_FALSE(mediation->bannerVisible);
}

}  // namespace
