// The rewarded-video offers of a game against the computer: the start-with-a-six offer, the
// rewarded-dice pop-up and its chooser, and the free spin of the bonus wheel. The watch buttons
// ask the advertising facade for a video; its reward comes back here through the open panel.
// They reach the match through its link, never through the match controller itself.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Tween.h"
#include "screens/StatisticsManager.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"
#include "screens/WheelOfFortune.h"
#include "services/MatchLink.h"

namespace ui {

using detail::hide;
using detail::show;
using platform::Element;

namespace {

void setDicePress(services::MatchLink& link, bool enabled) {
    Element* dice = link.dice();
    if (dice != nullptr && dice->button) dice->button->enabled = enabled;
}

// Counter arithmetic is 32-bit signed and wraps instead of overflowing.
std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Coins stop at the ends of the 32-bit range, as the end-of-match tally does: a balance never
// wraps round to a debt.
std::int32_t saturate32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- start with a six ----

void UIManager::showAd1() {
    auto* gm = matchLink;
    if (gm == nullptr) return;
    if (platform::App::internetReachable() && rewardedVideoObjectExists() && rewardedVideoReady()) {
        show(adPopup1);  // the dice stay disabled until the offer is answered
        return;
    }
    setDicePress(*gm, true);
}

void UIManager::adPopup1yesButtonAction() {
    hide(adPopup1);
    if (auto* gm = matchLink) gm->rollRewardedDice(6);
}

void UIManager::adPopup1noButtonAction() {
    hide(adPopup1);
    auto* gm = matchLink;
    if (gm == nullptr) return;
    setDicePress(*gm, true);
    if (AutoRoll != 1) {
        show(gm->dice());
        return;
    }
    setDicePress(*gm, false);
    // Owned here, so that a confirmed new game stops it.
    StartCoroutine(gm->autoRollDice());
}

// ---- the rewarded dice ----

void UIManager::DiceAdButton() {
    auto* gm = matchLink;
    if (gm == nullptr || !gm->againstComputerInPlay()) return;
    if (platform::App::internetReachable() && rewardedVideoReady() && gm->rewardedRollsLeft() > 0)
        openPopupAd2Panel();
}

void UIManager::openPopupAd2Panel() {
    show(adPopup2);
}

void UIManager::adPopup2CloseButtonAction() {
    if (!isOpen(adPopup2)) return;
    detail::click();
    hide(adPopup2);
    if (auto* gm = matchLink) gm->resumeHeldHandOver();
}

void UIManager::adPopup2DontShowAgainButtonAction() {
    if (!isOpen(adPopup2)) return;
    if (auto* gm = matchLink) {
        gm->declineRewardedDice();
        hide(gm->rewardedDiceButton());
        hide(gm->rewardedRollsBadge());
    }
    adPopup2CloseButtonAction();
}

void UIManager::openRewardedDicePanel() {
    for (Element* face : dicePositions)
        if (face != nullptr && face->button) face->button->interactable = true;
    hide(adPopup2);
    auto* gm = matchLink;
    if (gm == nullptr) return;
    const std::vector<int> bannedValues = gm->bannedRewardedValues();
    const auto banned = [&bannedValues](int v) {
        return std::find(bannedValues.begin(), bannedValues.end(), v) != bannedValues.end();
    };
    for (int v : bannedValues) {
        if (v < 1 || v > 6) continue;
        Element* face = dicePositions[static_cast<std::size_t>(v - 1)];
        if (face != nullptr && face->button) face->button->interactable = false;
    }
    for (int v = 1; v <= 6; ++v) {
        if (banned(v)) continue;
        diceChooser(v - 1);
        break;
    }
    if (rewardedRollButton != nullptr) {
        // The word of the moment's language, beside the face the press will roll.
        detail::setText(rewardedRollButton->child(0), detail::localized("textList_56"));
        showChosenFace();
    }
    show(rewardedPanel);
}

void UIManager::diceChooser(int dice) {
    if (dice < 0 || dice > 5) return;
    Element* face = dicePositions[static_cast<std::size_t>(dice)];
    if (face != nullptr && RewardedChooseDice != nullptr)
        RewardedChooseDice->localPosition = face->localPosition;
    rewardedChoosedDice = dice + 1;
    showChosenFace();
}

void UIManager::showChosenFace() {
    Element* face = rewardedRollButton != nullptr ? rewardedRollButton->child(1) : nullptr;
    if (face != nullptr && face->picture)
        face->picture->sprite =
            "dice_face_" + std::to_string(std::clamp(rewardedChoosedDice, 1, 6));
}

void UIManager::rewardedRollButtonAction() {
    if (!isOpen(rewardedPanel)) return;  // one roll per reward
    if (auto* gm = matchLink) gm->rollRewardedDice(rewardedChoosedDice);
    hide(rewardedPanel);
}

// ---- the free spin ----

void UIManager::openSpinPanel() {
    closeRewardedDiceOffer();
    show(spinPanel);
}

// The match is won: a rewarded roll has nothing left to roll for, and a video watched for the
// wheel or the coins must not go to a pop-up left open under them.
void UIManager::closeRewardedDiceOffer() {
    hide(adPopup2);
    hide(rewardedPanel);
}

void UIManager::showSpinPanel() {
    openSpinPanel();
}

void UIManager::spinPanelNoButtonAction() {
    // Either button of the panel leads to the points once; a spin under way finishes first.
    if (!isOpen(spinPanel) || wheelSpinning()) return;
    detail::setText(multiplier, "");
    auto* gm = matchLink;
    if (gm != nullptr) gm->setWheelMultiplier(1);
    hide(spinPanel);
    if (gm != nullptr) gm->calculatePoints();
}

void UIManager::spinPanelCloseButtonAction() {
    if (!isOpen(spinPanel) || wheelSpinning()) return;
    if (auto* wheel = WheelOfFortune::instance) wheel->ResetWheelOfFortune();
    hide(spinPanel);
    if (auto* gm = matchLink) gm->calculatePoints();
}

// ---- a watched rewarded video ----

// The reward goes to the first open offer panel.
void UIManager::rewardEarned() {
    if (isOpen(adPopup1)) {
        adPopup1yesButtonAction();
        return;
    }
    if (isOpen(adPopup2)) {
        if (auto* gm = matchLink) {
            gm->setRewardedRollsLeft(wrap32(std::int64_t{gm->rewardedRollsLeft()} - 1));
            if (Element* badge = gm->rewardedRollsBadge())
                detail::setText(badge->child(0), std::to_string(gm->rewardedRollsLeft()));
        }
        openRewardedDicePanel();
        return;
    }
    if (isOpen(spinPanel)) {
        if (auto* wheel = WheelOfFortune::instance) wheel->StartWheelOfFortune();
        return;
    }
    if (isOpen(WinAIPanel)) doubleTheCoins();
}

// A video closed before its reward counts as refusing the start-with-a-six offer: the first
// turn goes on, by a press or by the automatic roll.
void UIManager::rewardedVideoClosed() {
    if (isOpen(adPopup1)) adPopup1noButtonAction();
}

void UIManager::doubleTheCoins() {
    services::MatchLink* gm = matchLink;
    if (gm == nullptr || coinsDoubled) return;
    coinsDoubled = true;
    if (StartGame != nullptr)
        if (Element* menu = StartGame->child(0)) platform::tween::killTarget(*menu);
    const std::int32_t earned = gm->earnedCoins();
    const std::int32_t doubled = saturate32(std::int64_t{earned} * 2);
    const std::int32_t balance = saturate32(std::int64_t{gm->shownBalance()} + doubled);
    // The offer can be taken once per win panel.
    if (doubleCoinsButton != nullptr) doubleCoinsButton->setActive(false);
    detail::setText(WinAITotal, std::to_string(doubled));
    gm->storeBalance(balance);
    reportScore(balance);
    if (auto* record = StatisticsManager::instance)
        record->coinsWon(std::int64_t{doubled} - earned);
    gm->setEarnedCoins(doubled);
}

}  // namespace ui
