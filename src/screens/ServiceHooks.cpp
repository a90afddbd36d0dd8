// Where the screens call the outside services: the advertising facade, the bonus wheel and the
// leaderboard manager. Each may be missing (a game without services): then no advertisement
// shows, no rewarded video is ready, the wheel never spins and no score is reported.
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"
#include "screens/WheelOfFortune.h"
#include "services/AdManager.h"
#include "services/LeaderboardManager.h"
#include "standins/HouseAds.h"

namespace ui {

namespace {
services::AdManager* ads() {
    return services::AdManager::instance;
}
}  // namespace

// The callers have checked the internet.
void UIManager::showInterstitialAd() {
    if (auto* a = ads()) a->ShowInterstitial();
}

// An interstitial is showing or about to (the facade's flag), or a house card covers the screen:
// the back key must not answer the offer under a rewarded video being watched.
bool UIManager::fullScreenAdShowing() const {
    const auto* a = ads();
    return (a != nullptr && a->videoAdActive) || platform::HouseAdCards::fullScreenCardOpen();
}

// The mediation network has a rewarded video ready, or the direct network's rewarded-video
// object exists and is loaded.
bool UIManager::rewardedVideoReady() const {
    const auto* a = ads();
    return a != nullptr && a->isRewardedVideoReady();
}

// The direct network has completed its initialisation (the start-with-a-six offer needs it).
bool UIManager::rewardedVideoObjectExists() const {
    const auto* a = ads();
    return a != nullptr && a->hasRewardedVideoObject();
}

bool UIManager::wheelSpinning() const {
    const auto* w = WheelOfFortune::instance;
    return w != nullptr && w->isWheelOfFortuneStarted;
}

bool UIManager::wheelSpunThisMatch() const {
    const auto* w = WheelOfFortune::instance;
    return w != nullptr && w->isWheelSpinned;
}

void UIManager::watchRewardedVideo() {
    if (auto* a = ads()) a->ShowRewardedVideo();
}

void UIManager::reportScore(std::int32_t score) {
    if (auto* l = services::LeaderboardManager::instance) l->ReportScore(score);
}

void UIManager::ShowLeaderBoardButtonAction() {
    detail::click();
    if (auto* l = services::LeaderboardManager::instance) l->ShowLeaderBoard();
}

}  // namespace ui
