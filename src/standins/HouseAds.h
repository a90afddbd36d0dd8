#pragma once
// The local house-ad networks the desktop game really uses, so that every offer can be seen and
// taken on a desktop. An interstitial is a full-screen card with a close button; a rewarded video
// is a card with a countdown that pays out and closes when watched to the end, and may be closed
// early without reward; the banner is a strip at the bottom. Cards are scene elements under the
// canvas, tagged "housead", with named parts:
//   HouseAdInterstitial / HouseAdRewarded: HouseAdTitle (label), HouseAdCountdown (label, rewarded
//   only), HouseAdClose (button with a label); HouseAdBanner: HouseAdBannerText (label).
// Fill is immediate after a short load time on the virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Later.h"
#include "standins/Ads.h"

namespace platform {

struct HouseAdTiming {
    double loadSeconds = 1.0;   // from a load request to ready
    double videoSeconds = 5.0;  // the rewarded countdown
};

// The cards themselves, shared by both networks. Only one full-screen card is shown at a time.
class HouseAdCards {
  public:
    static constexpr const char* kTag = "housead";

    static bool fullScreenCardOpen();
    // Null when a full-screen card is already open or there is no scene.
    static Element* openInterstitial(std::function<void()> onClosed);
    static Element* openRewarded(double seconds, std::function<void()> onWatched,
                                 std::function<void()> onClosed);
    static Element* makeBanner(bool visible);
    // Words the banner, if there is one, in the language of the moment (after a switch).
    static void rewordBanner();
};

class HouseMediationAds final : public MediationAds {
  public:
    explicit HouseMediationAds(HouseAdTiming timing = {}) : timing_(timing) {}

    void start(const MediationConfig& config) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;
    void loadRewardedVideo() override;
    bool isRewardedVideoReady() const override { return videoReady_; }
    void showRewardedVideo() override;
    void loadBanner(BannerPosition position, bool showWhenLoaded) override;
    void showBanner() override;
    void hideBanner() override;

    bool started() const { return started_; }
    Element* banner() const;

  private:
    HouseAdTiming timing_;
    bool started_ = false;
    bool interstitialLoading_ = false, interstitialReady_ = false;
    bool videoLoading_ = false, videoReady_ = false;
    bool bannerLoading_ = false;
    bool bannerVisible_ = true;
    AliveToken alive_ = makeAliveToken();
};

class HouseDirectAds final : public DirectAds {
  public:
    explicit HouseDirectAds(HouseAdTiming timing = {}) : timing_(timing) {}

    void initialize(std::function<void()> onComplete) override;
    void setTestDevices(const std::vector<std::string>&) override {}
    std::string testInterstitialUnitId() const override { return "house-test-interstitial"; }
    std::unique_ptr<DirectRewardedAd> createRewardedAd(const std::string& unitId) override;
    std::unique_ptr<DirectInterstitial> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<DirectBanner> createBanner(const std::string& unitId, BannerSize size,
                                               BannerPosition position) override;

  private:
    HouseAdTiming timing_;
    AliveToken alive_ = makeAliveToken();
};

}  // namespace platform
