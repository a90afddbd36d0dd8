#pragma once
// The two advertising networks as the game needs them: the mediation network (the main path,
// started with identifiers from the remote configuration) and the direct network (initialised
// alongside, used while the mediation network is not active). Neither has a Linux SDK: the
// desktop game uses the local house-ad networks (HouseAds.h), tests the scriptable ones
// (ScriptedAds.h). Every event reaches the game on the main loop, never inside the call that
// caused it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Controls.h"

namespace platform {

enum class BannerPosition { Bottom };
enum class BannerSize { Standard };

// ---- the mediation network ----

struct MediationConfig {
    std::string appIdAndroid, appIdIos;
    std::string interstitialIdAndroid, interstitialIdIos;
    std::string rewardedIdAndroid, rewardedIdIos;
    std::string bannerIdAndroid, bannerIdIos;
};

class MediationAds {
  public:
    virtual ~MediationAds() = default;

    virtual void start(const MediationConfig& config) = 0;

    // Handlers, registered by adding to these.
    Event<> onInterstitialReady;
    Event<const std::string&> onInterstitialFail;  // the error message
    Event<> onInterstitialShow;
    Event<> onInterstitialDismiss;
    Event<> onVideoReady;
    Event<const std::string&> onVideoFail;
    Event<> onVideoShow;
    Event<> onVideoDismiss;
    Event<> onVideoComplete;  // watched to the end: the reward is earned
    Event<> onBannerReady;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewardedVideo() = 0;
    virtual bool isRewardedVideoReady() const = 0;
    virtual void showRewardedVideo() = 0;
    virtual void loadBanner(BannerPosition position, bool showWhenLoaded) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    // The network the game uses; the local house-ad network until another is installed.
    static MediationAds& current();
    // Installs `ads` (null: back to a fresh local one) and returns the previous one.
    static std::unique_ptr<MediationAds> install(std::unique_ptr<MediationAds> ads);
};

// ---- the direct network ----

// A fresh, empty ad request.
struct AdRequest {};

class DirectRewardedAd {
  public:
    virtual ~DirectRewardedAd() = default;
    Event<> onLoaded;
    Event<> onEarnedReward;
    Event<const std::string&> onFailedToLoad;  // the error description
    Event<> onOpening;
    Event<> onClosed;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class DirectInterstitial {
  public:
    virtual ~DirectInterstitial() = default;
    Event<> onLoaded;
    Event<> onOpening;
    Event<const std::string&> onFailedToLoad;
    Event<> onClosed;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class DirectBanner {
  public:
    virtual ~DirectBanner() = default;
    Event<> onLoaded;
    Event<const std::string&> onFailedToLoad;
    Event<> onOpening;
    Event<> onClosed;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
};

class DirectAds {
  public:
    virtual ~DirectAds() = default;

    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void setTestDevices(const std::vector<std::string>& deviceIds) = 0;
    // The network's own published test unit for interstitials.
    virtual std::string testInterstitialUnitId() const = 0;
    virtual std::unique_ptr<DirectRewardedAd> createRewardedAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<DirectInterstitial> createInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<DirectBanner> createBanner(const std::string& unitId, BannerSize size,
                                                       BannerPosition position) = 0;

    static DirectAds& current();
    static std::unique_ptr<DirectAds> install(std::unique_ptr<DirectAds> ads);
};

}  // namespace platform
