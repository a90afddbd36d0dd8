#include "standins/HouseAds.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Wording.h"

namespace platform {
namespace {

constexpr const char* kInterstitialName = "HouseAdInterstitial";
constexpr const char* kRewardedName = "HouseAdRewarded";
constexpr const char* kBannerName = "HouseAdBanner";

Element* sceneParent() {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return nullptr;
    Element* canvas = engine->root().find("Canvas");
    return canvas != nullptr ? canvas : &engine->root();
}

Element* findCard(const char* name) {
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr ? engine->root().find(name) : nullptr;
}

// Drives one full-screen card: the countdown of a rewarded card, and the close button.
class HouseAdCard : public Behaviour {
  public:
    std::function<void()> onWatched;
    std::function<void()> onClosed;

    Routine countdown(double seconds, Element* label) {
        double remaining = seconds;
        while (remaining > 0) {
            label->label->text = Wording::text("HOUSE_REWARD_IN", "Reward in ") +
                                 std::to_string(static_cast<int>(std::ceil(remaining)));
            const double step = remaining - std::ceil(remaining) + 1.0;  // to the whole second
            co_await waitSeconds(step);
            remaining -= step;
        }
        // The card goes as the reward is paid: the player sees what the reward does.
        finish(true);
    }

    void close() { finish(false); }

  private:
    void finish(bool watched) {
        if (element().destroyed()) return;
        // The card and this behaviour go with destroy. The reward comes before the close, which
        // a network may take for a refusal of the offer still open.
        auto paid = watched ? onWatched : nullptr;
        auto closed = onClosed;
        destroy(element());
        if (paid) paid();
        if (closed) closed();
    }
};

Element& fullScreenCard(Element& parent, const char* name, const std::string& title) {
    Element& card = parent.addChild(name);
    card.tag = HouseAdCards::kTag;
    card.size = {1080, 1920};
    // Opaque: nothing of the game shows through the card.
    card.addPicture("house_ad_backdrop").color = Color::rgb(20, 24, 40);
    card.addButton();  // swallows presses meant for what lies below

    Element& heading = card.addChild("HouseAdTitle");
    heading.localPosition = {0, 300};
    heading.size = {900, 200};
    heading.addLabel(title).fontSize = 56;

    Element& close = card.addChild("HouseAdClose");
    close.localPosition = {430, 850};
    close.size = {120, 120};
    close.addPicture("house_ad_close");
    close.addButton();
    close.addChild("Label").addLabel("X").fontSize = 56;
    return card;
}

}  // namespace

bool HouseAdCards::fullScreenCardOpen() {
    return findCard(kInterstitialName) != nullptr || findCard(kRewardedName) != nullptr;
}

Element* HouseAdCards::openInterstitial(std::function<void()> onClosed) {
    Element* parent = sceneParent();
    if (parent == nullptr || fullScreenCardOpen()) return nullptr;
    Element& card = fullScreenCard(*parent, kInterstitialName,
                                   Wording::text("HOUSE_THANKS", "Thanks for playing!"));
    auto& drive = card.addBehaviour<HouseAdCard>();
    drive.onClosed = std::move(onClosed);
    card.find("HouseAdClose")->button->onClick.add([&drive] { drive.close(); });
    return &card;
}

Element* HouseAdCards::openRewarded(double seconds, std::function<void()> onWatched,
                                    std::function<void()> onClosed) {
    Element* parent = sceneParent();
    if (parent == nullptr || fullScreenCardOpen()) return nullptr;
    Element& card = fullScreenCard(
        *parent, kRewardedName, Wording::text("HOUSE_WATCH", "Watch to the end for your reward"));
    Element& count = card.addChild("HouseAdCountdown");
    count.size = {900, 160};
    count.addLabel().fontSize = 72;
    auto& drive = card.addBehaviour<HouseAdCard>();
    drive.onWatched = std::move(onWatched);
    drive.onClosed = std::move(onClosed);
    card.find("HouseAdClose")->button->onClick.add([&drive] { drive.close(); });
    drive.StartCoroutine(drive.countdown(seconds, &count));
    return &card;
}

namespace {
// The banner's line in the language of the moment (it may have changed since the last show).
void wordBanner(Element& banner) {
    if (Element* text = banner.find("HouseAdBannerText"))
        text->label->text =
            Wording::text("HOUSE_BANNER", "Three rule sets, one board: try them all");
}
}  // namespace

void HouseAdCards::rewordBanner() {
    if (Element* banner = findCard(kBannerName)) wordBanner(*banner);
}

Element* HouseAdCards::makeBanner(bool visible) {
    Element* parent = sceneParent();
    if (parent == nullptr) return nullptr;
    if (Element* existing = findCard(kBannerName)) {
        wordBanner(*existing);
        return existing;
    }
    Element& banner = parent->addChild(kBannerName);
    banner.tag = kTag;
    banner.size = {1080, 150};
    banner.localPosition = {0, -960 + 75};
    banner.addPicture("house_ad_banner").color = Color::rgb(20, 24, 40, 230);
    Element& text = banner.addChild("HouseAdBannerText");
    text.size = {1000, 120};
    text.addLabel().fontSize = 36;
    wordBanner(banner);
    banner.setActive(visible);
    return &banner;
}

// ---- mediation ----

void HouseMediationAds::start(const MediationConfig&) {
    started_ = true;  // house ads need no identifiers
}

void HouseMediationAds::loadInterstitial() {
    if (!started_ || interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    runLater(
        timing_.loadSeconds,
        [this] {
            interstitialLoading_ = false;
            interstitialReady_ = true;
            onInterstitialReady();
        },
        alive_);
}

void HouseMediationAds::showInterstitial() {
    if (!interstitialReady_) return;
    std::weak_ptr<const void> alive = alive_;
    Element* card = HouseAdCards::openInterstitial([this, alive] {
        if (!alive.expired()) onInterstitialDismiss();
    });
    if (card == nullptr) return;
    interstitialReady_ = false;
    runLater(
        0, [this] { onInterstitialShow(); }, alive_);
}

void HouseMediationAds::loadRewardedVideo() {
    if (!started_ || videoLoading_ || videoReady_) return;
    videoLoading_ = true;
    runLater(
        timing_.loadSeconds,
        [this] {
            videoLoading_ = false;
            videoReady_ = true;
            onVideoReady();
        },
        alive_);
}

void HouseMediationAds::showRewardedVideo() {
    if (!videoReady_) return;
    std::weak_ptr<const void> alive = alive_;
    Element* card = HouseAdCards::openRewarded(
        timing_.videoSeconds,
        [this, alive] {
            if (!alive.expired()) onVideoComplete();
        },
        [this, alive] {
            if (!alive.expired()) onVideoDismiss();
        });
    if (card == nullptr) return;
    videoReady_ = false;
    runLater(
        0, [this] { onVideoShow(); }, alive_);
}

void HouseMediationAds::loadBanner(BannerPosition, bool showWhenLoaded) {
    if (!started_ || bannerLoading_ || banner() != nullptr) return;
    bannerLoading_ = true;
    bannerVisible_ = showWhenLoaded;
    runLater(
        timing_.loadSeconds,
        [this] {
            bannerLoading_ = false;
            if (HouseAdCards::makeBanner(bannerVisible_) != nullptr) onBannerReady();
        },
        alive_);
}

Element* HouseMediationAds::banner() const {
    return findCard(kBannerName);
}

void HouseMediationAds::showBanner() {
    bannerVisible_ = true;
    if (Element* b = banner()) {
        wordBanner(*b);
        b->setActive(true);
    }
}

void HouseMediationAds::hideBanner() {
    bannerVisible_ = false;
    if (Element* b = banner()) b->setActive(false);
}

// ---- direct ----

namespace {

// Loading and showing a full-screen house ad; `Base` is the network's ad interface.
template <class Base>
class HouseFullScreen : public Base {
  public:
    explicit HouseFullScreen(HouseAdTiming timing) : timing_(timing) {}
    void load(const AdRequest&) override {
        if (loading_ || loaded_) return;
        loading_ = true;
        runLater(
            timing_.loadSeconds,
            [this] {
                loading_ = false;
                loaded_ = true;
                this->onLoaded();
            },
            alive_);
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        if (openCard(alive_) == nullptr) return;
        loaded_ = false;
        runLater(
            0, [this] { this->onOpening(); }, alive_);
    }

  protected:
    // Opens the card; its callbacks check `alive` before they reach this object.
    virtual Element* openCard(std::weak_ptr<const void> alive) = 0;
    HouseAdTiming timing_;

  private:
    bool loading_ = false, loaded_ = false;
    AliveToken alive_ = makeAliveToken();
};

class HouseRewarded final : public HouseFullScreen<DirectRewardedAd> {
  public:
    using HouseFullScreen::HouseFullScreen;

  private:
    Element* openCard(std::weak_ptr<const void> alive) override {
        return HouseAdCards::openRewarded(
            timing_.videoSeconds,
            [this, alive] {
                if (!alive.expired()) onEarnedReward();
            },
            [this, alive] {
                if (!alive.expired()) onClosed();
            });
    }
};

class HouseInterstitial final : public HouseFullScreen<DirectInterstitial> {
  public:
    using HouseFullScreen::HouseFullScreen;

  private:
    Element* openCard(std::weak_ptr<const void> alive) override {
        return HouseAdCards::openInterstitial([this, alive] {
            if (!alive.expired()) onClosed();
        });
    }
};

class HouseBanner final : public DirectBanner {
  public:
    explicit HouseBanner(HouseAdTiming timing) : timing_(timing) {}
    void load(const AdRequest&) override {
        runLater(
            timing_.loadSeconds,
            [this] {
                if (HouseAdCards::makeBanner(false) != nullptr) onLoaded();
            },
            alive_);
    }
    void show() override {
        if (Element* b = findCard(kBannerName)) {
            wordBanner(*b);
            b->setActive(true);
        }
    }

  private:
    HouseAdTiming timing_;
    AliveToken alive_ = makeAliveToken();
};

}  // namespace

void HouseDirectAds::initialize(std::function<void()> onComplete) {
    runLater(0, std::move(onComplete), alive_);
}

std::unique_ptr<DirectRewardedAd> HouseDirectAds::createRewardedAd(const std::string&) {
    return std::make_unique<HouseRewarded>(timing_);
}

std::unique_ptr<DirectInterstitial> HouseDirectAds::createInterstitial(const std::string&) {
    return std::make_unique<HouseInterstitial>(timing_);
}

std::unique_ptr<DirectBanner> HouseDirectAds::createBanner(const std::string&, BannerSize,
                                                           BannerPosition) {
    return std::make_unique<HouseBanner>(timing_);
}

}  // namespace platform
