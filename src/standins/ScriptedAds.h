#pragma once
// Scriptable ad networks for tests: fill or no fill, load delays on the virtual clock, failures,
// and the viewer's actions (complete, dismiss, close) on demand. Events come on the main loop:
// load answers after `loadDelay` (0: the next frame), show events in the next frame, the
// viewer's actions when the test calls them. Every call is also recorded in `calls`.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Later.h"
#include "standins/Ads.h"

namespace platform {

class ScriptedMediationAds final : public MediationAds {
  public:
    // ---- the script ----
    bool fillInterstitial = true;
    bool fillVideo = true;
    bool fillBanner = true;
    double loadDelay = 0.0;
    std::string failMessage = "no fill";

    // ---- what happened ----
    std::vector<std::string> calls;  // "start", "loadInterstitial", "showRewardedVideo", ...
    bool started = false;
    MediationConfig config;
    bool bannerLoaded = false;
    bool bannerVisible = false;
    bool bannerAutoShow = false;
    int interstitialShows = 0;
    int videoShows = 0;

    void start(const MediationConfig& c) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;
    void loadRewardedVideo() override;
    bool isRewardedVideoReady() const override { return videoReady_; }
    void showRewardedVideo() override;
    void loadBanner(BannerPosition position, bool showWhenLoaded) override;
    void showBanner() override;
    void hideBanner() override;

    // ---- on demand ----
    void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void setVideoReady(bool ready) { videoReady_ = ready; }
    void completeVideo() { onVideoComplete(); }
    void dismissVideo() { onVideoDismiss(); }
    void dismissInterstitial() { onInterstitialDismiss(); }
    std::size_t count(const std::string& call) const;

  private:
    bool interstitialReady_ = false;
    bool videoReady_ = false;
    AliveToken alive_ = makeAliveToken();
};

class ScriptedDirectRewarded;
class ScriptedDirectInterstitial;
class ScriptedDirectBanner;

class ScriptedDirectAds final : public DirectAds {
  public:
    struct State {
        bool fillRewarded = true;
        bool fillInterstitial = true;
        bool fillBanner = true;
        bool throwOnLoad = false;  // load() throws, as a broken SDK may
        double loadDelay = 0.0;
        std::string failMessage = "no fill";
        std::vector<std::string> calls;
        std::vector<ScriptedDirectRewarded*> rewarded;  // alive objects, in creation order
        std::vector<ScriptedDirectInterstitial*> interstitials;
        std::vector<ScriptedDirectBanner*> banners;
        std::vector<std::string> unitIds;  // units asked for, in creation order
    };

    // Initialisation completes after `initDelay`, or only on completeInitialization() when
    // `autoCompleteInit` is false.
    bool autoCompleteInit = true;
    double initDelay = 0.0;
    std::vector<std::string> testDevices{"unset"};

    ScriptedDirectAds() : state_(std::make_shared<State>()) {}

    void initialize(std::function<void()> onComplete) override;
    void setTestDevices(const std::vector<std::string>& deviceIds) override;
    std::string testInterstitialUnitId() const override { return "scripted-test-interstitial"; }
    std::unique_ptr<DirectRewardedAd> createRewardedAd(const std::string& unitId) override;
    std::unique_ptr<DirectInterstitial> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<DirectBanner> createBanner(const std::string& unitId, BannerSize size,
                                               BannerPosition position) override;

    void completeInitialization();
    State& state() { return *state_; }
    ScriptedDirectRewarded* rewarded() const;  // the newest alive one, or null
    ScriptedDirectInterstitial* interstitial() const;
    ScriptedDirectBanner* banner() const;

  private:
    std::shared_ptr<State> state_;
    std::function<void()> pendingInit_;
    AliveToken alive_ = makeAliveToken();
};

// Loading and showing a scripted full-screen ad; `Base` is the network's ad interface.
template <class Base>
class ScriptedFullScreen : public Base {
  public:
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    void setLoaded(bool loaded) { loaded_ = loaded; }
    void close() { this->onClosed(); }
    int loads = 0;
    int shows = 0;

  protected:
    // `kind` names the calls ("rewarded.load"); `fill` is the script's fill flag for this kind.
    ScriptedFullScreen(std::shared_ptr<ScriptedDirectAds::State> state, std::string kind,
                       bool ScriptedDirectAds::State::*fill)
        : state_(std::move(state)), kind_(std::move(kind)), fill_(fill) {}
    std::shared_ptr<ScriptedDirectAds::State> state_;

  private:
    std::string kind_;
    bool ScriptedDirectAds::State::*fill_;
    bool loaded_ = false;
    AliveToken alive_ = makeAliveToken();
};

extern template class ScriptedFullScreen<DirectRewardedAd>;
extern template class ScriptedFullScreen<DirectInterstitial>;

class ScriptedDirectRewarded final : public ScriptedFullScreen<DirectRewardedAd> {
  public:
    explicit ScriptedDirectRewarded(std::shared_ptr<ScriptedDirectAds::State> state);
    ~ScriptedDirectRewarded() override;
    void earnReward() { onEarnedReward(); }
};

class ScriptedDirectInterstitial final : public ScriptedFullScreen<DirectInterstitial> {
  public:
    explicit ScriptedDirectInterstitial(std::shared_ptr<ScriptedDirectAds::State> state);
    ~ScriptedDirectInterstitial() override;
};

class ScriptedDirectBanner final : public DirectBanner {
  public:
    explicit ScriptedDirectBanner(std::shared_ptr<ScriptedDirectAds::State> state);
    ~ScriptedDirectBanner() override;
    void load(const AdRequest& request) override;
    void show() override { shown = true; }
    int loads = 0;
    bool shown = false;

  private:
    std::shared_ptr<ScriptedDirectAds::State> state_;
    AliveToken alive_ = makeAliveToken();
};

}  // namespace platform
