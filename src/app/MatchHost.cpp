#include "app/MatchHost.h"

#include <algorithm>

#include "engine/App.h"
#include "game/GameManager.h"
#include "screens/AudioManager.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/UIManager.h"
#include "screens/WheelOfFortune.h"
#include "services/AdManager.h"
#include "services/TrackingConsentHook.h"
#include "standins/Ads.h"

namespace app {

using ui::AudioManager;
using ui::UIManager;

namespace {
UIManager* screens() {
    return UIManager::instance;
}
services::AdManager* ads() {
    return services::AdManager::instance;
}
}  // namespace

int ScreensHost::gameSpeed() const {
    return UIManager::speedIndex();
}

bool ScreensHost::autoRoll() const {
    return screens() != nullptr && screens()->AutoRoll == 1;
}

const std::vector<std::string>& ScreensHost::avatarPictures() const {
    return screens() != nullptr ? screens()->Avatars : MatchHost::avatarPictures();
}

std::string ScreensHost::localName(int seat) const {
    return screens() != nullptr ? screens()->localName(seat) : std::string{};
}

void ScreensHost::playerAvatarChosen(int avatarId) {
    if (screens() != nullptr) screens()->avatarID = avatarId;
}

bool ScreensHost::openStartOffer() {
    if (screens() == nullptr) return false;
    screens()->showAd1();
    return true;
}

bool ScreensHost::holdsHandOver() const {
    const UIManager* ui = screens();
    return ui != nullptr &&
           (UIManager::isOpen(ui->adPopup2) || UIManager::isOpen(ui->rewardedPanel));
}

void ScreensHost::showLoss(int winner, int playerCount) {
    if (screens() != nullptr) screens()->showLosePanel(winner, playerCount);
}

void ScreensHost::showLocalWin(int winner) {
    if (screens() != nullptr) screens()->showLocalWin(winner);
}

void ScreensHost::showWinPoints(const Points& points) {
    UIManager* ui = screens();
    if (ui == nullptr) return;
    auto show = [](platform::Element* label, const std::string& text) {
        if (label != nullptr && label->label) label->label->text = text;
    };
    show(ui->WinAIMoveCount, "+" + std::to_string(points.moves));
    show(ui->WinAIGameMode, points.modeBonus);
    show(ui->WinAIStreak, points.streak);
    show(ui->WinAITotal, "+" + std::to_string(points.total));
    ui->WinPanelTween();
}

bool ScreensHost::hasAds() const {
    return ads() != nullptr;
}

void ScreensHost::showBanner(bool shown) {
    // Straight to the network, not through the facade.
    auto& network = platform::MediationAds::current();
    if (shown)
        network.showBanner();
    else
        network.hideBanner();
}

bool ScreensHost::rewardedVideoLoaded() const {
    return ads() != nullptr && (platform::MediationAds::current().isRewardedVideoReady() ||
                                ads()->hasRewardedVideoObject());
}

bool ScreensHost::rewardedVideoReady() const {
    return ads() != nullptr && ads()->isRewardedVideoReady();
}

void ScreensHost::requestRewardedVideo() {
    if (ads() != nullptr) ads()->RequestRewardedVideo();
}

void ScreensHost::matchSetUp() {
    if (ads() == nullptr || !ads()->anyNetworkActive()) return;
    ads()->RequestInterstitial();
    ads()->RequestRewardedVideo();
}

bool ScreensHost::offerWheelAfterWin() {
    services::AdManager* a = ads();
    const bool online = platform::App::internetReachable();
    if (a != nullptr && online) a->ShowInterstitial();
    if (screens() == nullptr || a == nullptr || !online || !a->hasRewardedVideoObject() ||
        !a->isRewardedVideoReady())
        return false;
    screens()->openSpinPanel();
    return true;
}

void ScreensHost::matchCleared() {
    if (auto* wheel = ui::WheelOfFortune::instance) wheel->isWheelSpinned = false;
}

void ScreensHost::checkTracking() {
    if (auto* hook = services::AppTrackingTransparencyExample::instance)
        hook->CheckTrackingFunction();
}

void MatchListeners::rolled(bool, int, int) {
    switch (UIManager::speedIndex()) {
        case 0:
            AudioManager::play(&AudioManager::diceRoll);
            break;
        case 1:
            AudioManager::play(&AudioManager::fastDice);
            break;
        default:
            AudioManager::play(&AudioManager::fasterDice);
            break;
    }
}

void MatchListeners::leftBase(board::Piece&) {
    AudioManager::play(&AudioManager::jumpFromHouse);
}

void MatchListeners::stepped(board::Piece&) {
    AudioManager::play(&AudioManager::jump);
}

void MatchListeners::captured(board::Piece&) {
    AudioManager::play(&AudioManager::eatPawn);
}

void MatchListeners::finished(int, int before) {
    static constexpr std::unique_ptr<platform::AudioSource> AudioManager::*kFinishSounds[4] = {
        &AudioManager::firstPieceInFinish, &AudioManager::secondPieceInFinish,
        &AudioManager::thirdPieceInFinish, &AudioManager::lastPieceInFinish};
    AudioManager::play(kFinishSounds[std::clamp(before, 0, 3)]);
}

void MatchListeners::handedOver() {
    if (auto* keeper = ui::ResumeManager::instance) keeper->handedOver();
}

void MatchListeners::ended(int winner) {
    const bool humanWon = !gm_.players[static_cast<std::size_t>(winner)]->isAI;
    if (auto* record = ui::StatisticsManager::instance) record->matchEnded(humanWon);
    // A win against the computer stays kept until the win panel has stored its coins: a run
    // that ends before then replays the winning hand-over instead of losing the coins.
    const bool coinsToCome = humanWon && gm_.UserMode == 1;
    if (auto* keeper = ui::ResumeManager::instance; keeper != nullptr) {
        if (coinsToCome)
            keeper->matchWon(gm_.wonAfterSeconds.value_or(0.0));
        else
            keeper->matchEnded();
    }
}

}  // namespace app
