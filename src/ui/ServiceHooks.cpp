// Where the screens call the outside services. The advertising facade, the bonus wheel and the
// leaderboard manager are not built yet: until they are, no advertisement shows, no rewarded
// video is ready, the wheel never spins and no score is reported. Each body is the one place to
// call the service once it exists.
#include "ui/UIManager.h"

namespace ui {

// AdManager: show an interstitial (the callers have checked the internet).
void UIManager::showInterstitialAd() {}

// AdManager.videoAdActive: an interstitial is being shown or about to be.
bool UIManager::interstitialShowing() const {
    return false;
}

// AdManager: the mediation network has a rewarded video ready, or the direct network's
// rewarded-video object exists and is loaded.
bool UIManager::rewardedVideoReady() const {
    return false;
}

// WheelOfFortune.isWheelOfFortuneStarted.
bool UIManager::wheelSpinning() const {
    return false;
}

// WheelOfFortune.isWheelSpinned.
bool UIManager::wheelSpunThisMatch() const {
    return false;
}

// LeaderboardManager.ReportScore(score).
void UIManager::reportScore(std::int32_t) {}

}  // namespace ui
