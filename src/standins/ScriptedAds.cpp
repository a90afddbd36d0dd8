#include "standins/ScriptedAds.h"

#include <algorithm>
#include <utility>

namespace platform {

// ---- mediation ----

void ScriptedMediationAds::start(const MediationConfig& c) {
    calls.push_back("start");
    started = true;
    config = c;
}

void ScriptedMediationAds::loadInterstitial() {
    calls.push_back("loadInterstitial");
    runLater(
        loadDelay,
        [this] {
            if (fillInterstitial) {
                interstitialReady_ = true;
                onInterstitialReady();
            } else {
                onInterstitialFail(failMessage);
            }
        },
        alive_);
}

void ScriptedMediationAds::showInterstitial() {
    calls.push_back("showInterstitial");
    if (!interstitialReady_) return;
    interstitialReady_ = false;
    ++interstitialShows;
    runLater(
        0, [this] { onInterstitialShow(); }, alive_);
}

void ScriptedMediationAds::loadRewardedVideo() {
    calls.push_back("loadRewardedVideo");
    runLater(
        loadDelay,
        [this] {
            if (fillVideo) {
                videoReady_ = true;
                onVideoReady();
            } else {
                onVideoFail(failMessage);
            }
        },
        alive_);
}

void ScriptedMediationAds::showRewardedVideo() {
    calls.push_back("showRewardedVideo");
    if (!videoReady_) return;
    videoReady_ = false;
    ++videoShows;
    runLater(
        0, [this] { onVideoShow(); }, alive_);
}

void ScriptedMediationAds::loadBanner(BannerPosition, bool showWhenLoaded) {
    calls.push_back("loadBanner");
    bannerAutoShow = showWhenLoaded;
    runLater(
        loadDelay,
        [this] {
            if (!fillBanner) return;
            bannerLoaded = true;
            bannerVisible = bannerAutoShow;
            onBannerReady();
        },
        alive_);
}

void ScriptedMediationAds::showBanner() {
    calls.push_back("showBanner");
    if (bannerLoaded) bannerVisible = true;
}

void ScriptedMediationAds::hideBanner() {
    calls.push_back("hideBanner");
    bannerVisible = false;
}

std::size_t ScriptedMediationAds::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// ---- direct ----

namespace {
template <class T>
void forget(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void ScriptedDirectAds::initialize(std::function<void()> onComplete) {
    state_->calls.push_back("initialize");
    pendingInit_ = std::move(onComplete);
    if (autoCompleteInit)
        runLater(
            initDelay, [this] { completeInitialization(); }, alive_);
}

void ScriptedDirectAds::completeInitialization() {
    if (auto done = std::exchange(pendingInit_, nullptr)) done();
}

void ScriptedDirectAds::setTestDevices(const std::vector<std::string>& deviceIds) {
    state_->calls.push_back("setTestDevices");
    testDevices = deviceIds;
}

std::unique_ptr<DirectRewardedAd> ScriptedDirectAds::createRewardedAd(const std::string& unitId) {
    state_->calls.push_back("createRewardedAd");
    state_->unitIds.push_back(unitId);
    return std::make_unique<ScriptedDirectRewarded>(state_);
}

std::unique_ptr<DirectInterstitial> ScriptedDirectAds::createInterstitial(
    const std::string& unitId) {
    state_->calls.push_back("createInterstitial");
    state_->unitIds.push_back(unitId);
    return std::make_unique<ScriptedDirectInterstitial>(state_);
}

std::unique_ptr<DirectBanner> ScriptedDirectAds::createBanner(const std::string& unitId, BannerSize,
                                                              BannerPosition) {
    state_->calls.push_back("createBanner");
    state_->unitIds.push_back(unitId);
    return std::make_unique<ScriptedDirectBanner>(state_);
}

ScriptedDirectRewarded* ScriptedDirectAds::rewarded() const {
    return state_->rewarded.empty() ? nullptr : state_->rewarded.back();
}
ScriptedDirectInterstitial* ScriptedDirectAds::interstitial() const {
    return state_->interstitials.empty() ? nullptr : state_->interstitials.back();
}
ScriptedDirectBanner* ScriptedDirectAds::banner() const {
    return state_->banners.empty() ? nullptr : state_->banners.back();
}

template <class Base>
void ScriptedFullScreen<Base>::load(const AdRequest&) {
    state_->calls.push_back(kind_ + ".load");
    ++loads;
    if (state_->throwOnLoad) throw std::runtime_error("scripted load failure");
    runLater(
        state_->loadDelay,
        [this] {
            if ((*state_).*fill_) {
                loaded_ = true;
                this->onLoaded();
            } else {
                this->onFailedToLoad(state_->failMessage);
            }
        },
        alive_);
}

template <class Base>
void ScriptedFullScreen<Base>::show() {
    state_->calls.push_back(kind_ + ".show");
    if (!loaded_) return;
    loaded_ = false;
    ++shows;
    runLater(
        0, [this] { this->onOpening(); }, alive_);
}

template class ScriptedFullScreen<DirectRewardedAd>;
template class ScriptedFullScreen<DirectInterstitial>;

ScriptedDirectRewarded::ScriptedDirectRewarded(std::shared_ptr<ScriptedDirectAds::State> state)
    : ScriptedFullScreen(std::move(state), "rewarded", &ScriptedDirectAds::State::fillRewarded) {
    state_->rewarded.push_back(this);
}
ScriptedDirectRewarded::~ScriptedDirectRewarded() {
    forget(state_->rewarded, this);
}

ScriptedDirectInterstitial::ScriptedDirectInterstitial(
    std::shared_ptr<ScriptedDirectAds::State> state)
    : ScriptedFullScreen(std::move(state), "interstitial",
                         &ScriptedDirectAds::State::fillInterstitial) {
    state_->interstitials.push_back(this);
}
ScriptedDirectInterstitial::~ScriptedDirectInterstitial() {
    forget(state_->interstitials, this);
}

ScriptedDirectBanner::ScriptedDirectBanner(std::shared_ptr<ScriptedDirectAds::State> state)
    : state_(std::move(state)) {
    state_->banners.push_back(this);
}
ScriptedDirectBanner::~ScriptedDirectBanner() {
    forget(state_->banners, this);
}

void ScriptedDirectBanner::load(const AdRequest&) {
    state_->calls.push_back("banner.load");
    ++loads;
    runLater(
        state_->loadDelay,
        [this] {
            if (state_->fillBanner)
                onLoaded();
            else
                onFailedToLoad(state_->failMessage);
        },
        alive_);
}

}  // namespace platform
