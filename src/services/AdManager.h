#pragma once
// The advertising facade: all advertising goes through here. It drives the mediation network
// (the main path once the remote configuration has started it) and the direct network (used
// while the mediation network is not active), and grants a watched rewarded video to the offer
// whose panel is open. Both networks are reached through platform::MediationAds::current() and
// platform::DirectAds::current(); their events arrive on the main loop. What a watched video is
// for is the screens' business: the facade only tells, through its events.
#include <memory>
#include <string>

#include "engine/Element.h"
#include "engine/Later.h"
#include "standins/Ads.h"

namespace services {

class AdManager : public platform::Behaviour {
  public:
    bool IS_ADMOST_ACTIVE = false;
    static AdManager* instance;
    bool debugMode = false;  // the direct interstitial uses the network's published test unit
    bool isAdMobInitialized = false;
    std::string rewardedAdUnitID;
    std::unique_ptr<platform::DirectRewardedAd> rewardBasedVideo;
    bool isBannerReady = false;
    std::unique_ptr<platform::DirectBanner> bannerView;
    // An interstitial is being shown or about to be: the back key is ignored meanwhile.
    bool videoAdActive = false;
    std::string interstitialAdUnitId;
    bool isRewardedLoaded = false;
    bool isRewardedGive = false;
    bool isRewardedClosed = false;
    std::unique_ptr<platform::DirectInterstitial> interstitial;
    bool isBannerLoaded = false;
    std::string bannerAdUnitId;  // the direct network's banner unit

    AdManager() = default;
    AdManager(const AdManager&) = delete;
    ~AdManager() override;

    // Creation step: publishes the facade (unless one exists), forces IS_ADMOST_ACTIVE off and
    // reads the direct network's units from the build settings.
    void Awake();

    // ---- starting the networks (called by the remote configuration) ----
    // Throws when there is no remote configuration record; the facade then stays inactive.
    void InitAdProperties();
    void InitAds();

    // ---- interstitials ----
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestInterstitialAdmob();
    platform::Routine ShowInterstitalAdmob();
    void RequestInterstitialAdmost();

    // ---- rewarded videos ----
    void RequestRewardedVideo();
    void ShowRewardedVideo();
    void RequestRewardedVideoAdmob();
    void ShowRewardedVideoAdmob();
    void RequestRewardedAdmost();
    platform::Routine RequestDelayForRewarded();
    // A rewarded video was watched to its reward: tells onRewardEarned.
    void Reward();
    platform::Event<> onRewardEarned;
    // The direct network's rewarded video closed (before or after its reward).
    platform::Event<> onRewardedVideoClosed;

    // ---- banners ----
    void RequestBannerAdmost();
    void LoadBanner();
    void ShowBanner();
    void showBanner();
    void hideBanner();
    void HideBanner();
    void RequestBanner();
    void RequestAds();
    platform::Routine ShowBannerIenumerator();

    // ---- mediation network events ----
    void OnInterstitialReady();
    void OnInterstitialFail(const std::string& message);
    void OnInterstitialShow();
    void OnInterstitialDismiss();
    void OnVideoReady();
    void OnVideoFail(const std::string& message);
    void OnVideoShow();
    void OnVideoDismiss();
    void OnVideoComplete();
    void OnBannerReady();

    // ---- direct network events ----
    void HandleOnAdLoaded();
    void HandleOnAdClosed();
    void HandleOnRewardedAdClosed();

    // ---- what the offers ask ----
    // A rewarded video is ready: the mediation network has one, or the direct video object
    // exists and is loaded.
    bool isRewardedVideoReady() const;
    bool hasRewardedVideoObject() const { return rewardBasedVideo != nullptr; }
    // Either network has been started.
    bool anyNetworkActive() const { return isAdMobInitialized || IS_ADMOST_ACTIVE; }

  private:
    void onDirectInitialized();
    void InitAdmobAdProperties();
    // Runs `fn` unless this facade is gone (network events may outlive it).
    std::function<void()> guarded(void (AdManager::*fn)());
    std::function<void(const std::string&)> guarded(void (AdManager::*fn)(const std::string&));

    platform::MediationAds* handlersOn_ = nullptr;  // the network our handlers are registered on
    platform::AliveToken alive_ = platform::makeAliveToken();
};

}  // namespace services
