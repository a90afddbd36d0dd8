#include "services/AdManager.h"

#include <stdexcept>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/CloudInfo.h"

namespace services {

using platform::Log;

AdManager* AdManager::instance = nullptr;

namespace {

// An identifier absent from the remote document reaches the network configuration as an empty
// string.
std::string valueOr(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

}  // namespace

// A second facade never took the pointer, so its destruction must leave the published one in
// place.
AdManager::~AdManager() {
    if (instance == this) instance = nullptr;
}

// The handler holds only a weak reference to alive_, so it does not prolong the facade's life, and
// it touches `this` only after checking the token. alive_ is the last member declared and
// therefore the first destroyed: handlers are already inert while the ad objects are being torn
// down.
std::function<void()> AdManager::guarded(void (AdManager::*fn)()) {
    return [this, fn, alive = std::weak_ptr<const void>(alive_)] {
        if (!alive.expired()) (this->*fn)();
    };
}

std::function<void(const std::string&)> AdManager::guarded(
    void (AdManager::*fn)(const std::string&)) {
    // Same check for events that carry a message; the text is only passed on, not stored.
    return [this, fn, alive = std::weak_ptr<const void>(alive_)](const std::string& text) {
        if (!alive.expired()) (this->*fn)(text);
    };
}

void AdManager::Awake() {
    if (instance == nullptr) instance = this;
    IS_ADMOST_ACTIVE = false;
    // The units must be read before InitAds, because the direct ad objects and the banner are
    // created from these strings.
    rewardedAdUnitID = platform::Settings::get("ads.direct.rewarded_unit");
    interstitialAdUnitId = platform::Settings::get("ads.direct.interstitial_unit");
    bannerAdUnitId = platform::Settings::get("ads.direct.banner_unit");
}

// ---- starting the networks ----

void AdManager::InitAdProperties() {
    const CloudInfo* cloud = CloudInfo::instance;
    // Thrown before anything is changed, so mediation stays inactive. CloudInfo calls InitAds
    // after this method in the same try block, so the exception keeps the direct network from
    // starting as well.
    if (cloud == nullptr || !cloud->cloud_info)
        throw std::runtime_error("no remote configuration record");
    const auto& info = *cloud->cloud_info;
    platform::MediationConfig config;
    config.appIdAndroid = valueOr(info.ANDROID_APP_ID);
    config.appIdIos = valueOr(info.IOS_APP_ID);
    config.interstitialIdAndroid = valueOr(info.ANDROID_INTERSTITIAL_ID);
    config.interstitialIdIos = valueOr(info.IOS_INTERSTITIAL_ID);
    config.rewardedIdAndroid = valueOr(info.ANDROID_REWARDED_ID);
    config.rewardedIdIos = valueOr(info.IOS_REWARDED_ID);
    config.bannerIdAndroid = valueOr(info.ANDROID_BANNER_ID);
    config.bannerIdIos = valueOr(info.IOS_BANNER_ID);

    auto& network = platform::MediationAds::current();
    network.start(config);
    // The network's address is remembered rather than a flag, so a different network object would
    // still get its own set of handlers.
    if (handlersOn_ != &network) {  // a second start must not double every event
        handlersOn_ = &network;
        network.onInterstitialReady.add(guarded(&AdManager::OnInterstitialReady));
        network.onInterstitialFail.add(guarded(&AdManager::OnInterstitialFail));
        network.onInterstitialShow.add(guarded(&AdManager::OnInterstitialShow));
        network.onInterstitialDismiss.add(guarded(&AdManager::OnInterstitialDismiss));
        network.onVideoReady.add(guarded(&AdManager::OnVideoReady));
        network.onVideoFail.add(guarded(&AdManager::OnVideoFail));
        network.onVideoShow.add(guarded(&AdManager::OnVideoShow));
        network.onVideoDismiss.add(guarded(&AdManager::OnVideoDismiss));
        network.onVideoComplete.add(guarded(&AdManager::OnVideoComplete));
        network.onBannerReady.add(guarded(&AdManager::OnBannerReady));
    }
    // Must come before the banner request, which returns at once while the flag is off.
    IS_ADMOST_ACTIVE = true;
    RequestBannerAdmost();
    Log::info("ADMOST INITIALIZED...");
}

void AdManager::InitAds() {
    // Only starts the initialization; the ad objects do not exist until onDirectInitialized is
    // called back, so the other methods test them for null.
    platform::DirectAds::current().initialize(guarded(&AdManager::onDirectInitialized));
}

void AdManager::onDirectInitialized() {
    isAdMobInitialized = true;
    platform::DirectAds::current().setTestDevices({});
    InitAdmobAdProperties();
    // Does nothing when mediation is already active, since that network has asked for its own
    // banner.
    RequestBanner();
    Log::info("MobileAds initialized.");
}

// Creates both ad objects and attaches their handlers, but loads nothing: the first load comes
// from a later request.
void AdManager::InitAdmobAdProperties() {
    auto& network = platform::DirectAds::current();

    rewardBasedVideo = network.createRewardedAd(rewardedAdUnitID);
    rewardBasedVideo->onLoaded.add([] { Log::info("rewarded video loaded succesfully"); });
    rewardBasedVideo->onEarnedReward.add(guarded(&AdManager::Reward));
    rewardBasedVideo->onFailedToLoad.add(
        [](const std::string& error) { Log::warning("Ad failed to load, reason:" + error); });
    rewardBasedVideo->onClosed.add(guarded(&AdManager::HandleOnRewardedAdClosed));

    interstitial = network.createInterstitial(debugMode ? network.testInterstitialUnitId()
                                                        : interstitialAdUnitId);
    interstitial->onLoaded.add([] { Log::info("Insterstitial loaded"); });
    // Checks the token itself because it writes a member directly instead of going through
    // guarded().
    interstitial->onOpening.add([this, alive = std::weak_ptr<const void>(alive_)] {
        if (alive.expired()) return;
        videoAdActive = true;
        Log::info("Insterstitial opened");
    });
    interstitial->onFailedToLoad.add(
        [](const std::string& error) { Log::warning("Ad failed to load, reason:" + error); });
    interstitial->onClosed.add(guarded(&AdManager::HandleOnAdClosed));

    isRewardedLoaded = false;
    isRewardedGive = false;
    isRewardedClosed = false;
    Log::info("ADMOB INITIALIZED...");
}

// ---- interstitials ----

void AdManager::RequestInterstitial() {
    if (!IS_ADMOST_ACTIVE) {
        RequestInterstitialAdmob();
        return;
    }
    auto& network = platform::MediationAds::current();
    if (network.isInterstitialReady())
        Log::info("Insterstitial already loaded");
    else
        network.loadInterstitial();
}

void AdManager::RequestInterstitialAdmob() {
    try {
        // Returns quietly both before the direct network is initialized and when an ad is already
        // waiting.
        if (!interstitial || interstitial->isLoaded()) return;
        Log::info("Interstitial requested ADMOB");
        interstitial->load(platform::AdRequest{});
    } catch (...) {
        Log::warning("Request interstitial error...");
    }
}

void AdManager::RequestInterstitialAdmost() {
    auto& network = platform::MediationAds::current();
    if (network.isInterstitialReady()) {
        Log::info("Insterstitial already loaded");
    } else {
        Log::info("Interstitial requested ADMOST");
        network.loadInterstitial();
    }
}

void AdManager::ShowInterstitial() {
    Log::info("showinterstitial aktif");
    // Leaves before videoAdActive is touched; with no ad to close, nothing would lower it again.
    if (!platform::App::internetReachable()) return;
    if (!IS_ADMOST_ACTIVE) {
        StartCoroutine(ShowInterstitalAdmob());
        return;
    }
    Log::info("admost aktif");
    // Raised before the show call so that a dismissal, however soon it comes, is the last to write
    // the flag. If no ad is ready, no dismissal will follow, so it is lowered here.
    videoAdActive = true;
    auto& network = platform::MediationAds::current();
    if (network.isInterstitialReady())
        network.showInterstitial();
    else
        videoAdActive = false;
}

platform::Routine AdManager::ShowInterstitalAdmob() {
    // The flag also covers the 0.2 second wait. Readiness is tested after the wait, as it may have
    // changed meanwhile; once shown, HandleOnAdClosed lowers the flag.
    videoAdActive = true;
    co_await platform::waitSeconds(0.2);
    if (interstitial && interstitial->isLoaded())
        interstitial->show();
    else
        videoAdActive = false;
}

// ---- rewarded videos ----

void AdManager::RequestRewardedVideo() {
    if (!IS_ADMOST_ACTIVE) {
        RequestRewardedVideoAdmob();
        return;
    }
    auto& network = platform::MediationAds::current();
    if (!network.isRewardedVideoReady()) network.loadRewardedVideo();
}

void AdManager::RequestRewardedVideoAdmob() {
    try {
        if (rewardBasedVideo && !rewardBasedVideo->isLoaded())
            rewardBasedVideo->load(platform::AdRequest{});
    } catch (...) {
        // Swallowed: the next periodic request tries again.
    }
}

void AdManager::RequestRewardedAdmost() {
    auto& network = platform::MediationAds::current();
    if (network.isRewardedVideoReady()) {
        Log::info("Rewarded already loaded");
    } else {
        Log::info("Rewarded requested ADMOST");
        network.loadRewardedVideo();
    }
}

void AdManager::ShowRewardedVideo() {
    auto& network = platform::MediationAds::current();
    // The direct video is also the fallback when mediation is active but has nothing ready. If
    // neither has a video, the call has no effect.
    if (IS_ADMOST_ACTIVE && network.isRewardedVideoReady())
        network.showRewardedVideo();
    else
        ShowRewardedVideoAdmob();
}

void AdManager::ShowRewardedVideoAdmob() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

platform::Routine AdManager::RequestDelayForRewarded() {
    // The network is chosen after the pause, so a change of IS_ADMOST_ACTIVE during it is
    // respected.
    co_await platform::waitSeconds(0.3);
    RequestRewardedVideo();
}

bool AdManager::isRewardedVideoReady() const {
    return platform::MediationAds::current().isRewardedVideoReady() ||
           (rewardBasedVideo && rewardBasedVideo->isLoaded());
}

void AdManager::Reward() {
    onRewardEarned();
}

// ---- banners ----

void AdManager::RequestBannerAdmost() {
    // isBannerLoaded is set by either network's banner, so one from the direct network also stops
    // this request.
    if (isBannerLoaded || !IS_ADMOST_ACTIVE) return;
    Log::info("Banner requested ADMOST");
    platform::MediationAds::current().loadBanner(platform::BannerPosition::Bottom, true);
}

void AdManager::LoadBanner() {
    Log::info("load banner");
    // Unlike RequestBannerAdmost, this loads without looking at isBannerLoaded or
    // IS_ADMOST_ACTIVE.
    platform::MediationAds::current().loadBanner(platform::BannerPosition::Bottom, true);
}

void AdManager::ShowBanner() {
    platform::MediationAds::current().loadBanner(platform::BannerPosition::Bottom, true);
}

void AdManager::showBanner() {
    platform::MediationAds::current().showBanner();
}

void AdManager::hideBanner() {
    platform::MediationAds::current().hideBanner();
}

void AdManager::HideBanner() {
    platform::MediationAds::current().hideBanner();
}

void AdManager::RequestBanner() {
    // The mirror of RequestBannerAdmost: the direct banner is created only while mediation is off.
    if (isBannerLoaded || IS_ADMOST_ACTIVE) return;
    bannerView = platform::DirectAds::current().createBanner(
        bannerAdUnitId, platform::BannerSize::Standard, platform::BannerPosition::Bottom);
    bannerView->onLoaded.add(guarded(&AdManager::HandleOnAdLoaded));
    bannerView->onFailedToLoad.add([](const std::string& error) {
        Log::warning("HandleFailedToReceiveAd event received with message: " + error);
    });
    bannerView->onOpening.add([] { Log::info("HandleAdOpened event received"); });
    bannerView->onClosed.add(guarded(&AdManager::HandleOnAdClosed));
    bannerView->load(platform::AdRequest{});
}

void AdManager::RequestAds() {
    RequestBanner();
}

platform::Routine AdManager::ShowBannerIenumerator() {
    // isHouseAdsInited is set once InitAdProperties has succeeded, so while the remote
    // configuration is refused this routine keeps waiting and no banner is loaded. CloudInfo may
    // not exist yet, hence the null test.
    co_await platform::waitUntil(
        [] { return CloudInfo::instance != nullptr && CloudInfo::instance->isHouseAdsInited; });
    LoadBanner();
}

// ---- mediation network events ----

void AdManager::OnInterstitialReady() {
    Log::info("admost interstitial ready for show.");
}

void AdManager::OnInterstitialFail(const std::string& message) {
    Log::warning("INTERSTITIAL PROBLEM:" + message);
}

void AdManager::OnInterstitialShow() {
    Log::info("show interstitial.");
}

void AdManager::OnInterstitialDismiss() {
    videoAdActive = false;
}

void AdManager::OnVideoReady() {
    // These flags do not decide whether a video can be shown; the show methods ask the network
    // itself.
    isRewardedLoaded = true;
    isRewardedGive = false;
    isRewardedClosed = false;
    Log::info("Video is ready.");
}

void AdManager::OnVideoFail(const std::string&) {}

void AdManager::OnVideoShow() {}

void AdManager::OnVideoDismiss() {
    // Closing grants nothing, as the reward comes from OnVideoComplete; it only fetches the next
    // video.
    RequestRewardedVideo();
}

void AdManager::OnVideoComplete() {
    isRewardedLoaded = false;
    isRewardedGive = false;
    isRewardedClosed = false;
    Reward();
}

void AdManager::OnBannerReady() {
    Log::info("Banner is ready.");
    isBannerReady = true;
    isBannerLoaded = true;
}

// ---- direct network events ----

void AdManager::HandleOnAdLoaded() {
    isBannerLoaded = true;
    // The direct banner is shown explicitly as soon as it has loaded.
    if (bannerView) bannerView->show();
    Log::info("HandleAdLoaded event received");
}

void AdManager::HandleOnAdClosed() {
    videoAdActive = false;
    // Loads the next interstitial straight away, so that one can be ready for the following show.
    RequestInterstitialAdmob();
}

void AdManager::HandleOnRewardedAdClosed() {
    videoAdActive = false;
    onRewardedVideoClosed();
}

}  // namespace services
