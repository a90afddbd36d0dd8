// The rewarded-video offers of a game against the computer: the start-with-a-six offer, the
// rewarded-dice pop-up and its chooser, and the free spin of the bonus wheel. The watch buttons
// ask the advertising facade for a video; its reward comes back here through the open panel.
#include <algorithm>
#include <string>

#include "match/GameManager.h"
#include "platform/App.h"
#include "ui/UIHelpers.h"
#include "ui/UIManager.h"
#include "ui/WheelOfFortune.h"

namespace ui {

using detail::hide;
using detail::show;
using platform::Element;

namespace {

match::GameManager* gameManager() {
    return match::GameManager::instance;
}

void setDicePress(match::GameManager& gm, bool enabled) {
    if (gm.Dice != nullptr && gm.Dice->button) gm.Dice->button->enabled = enabled;
}

}  // namespace

// ---- start with a six ----

void UIManager::showAd1() {
    auto* gm = gameManager();
    if (gm == nullptr) return;
    if (platform::App::internetReachable() && rewardedVideoObjectExists() && rewardedVideoReady()) {
        show(adPopup1);  // the dice stay disabled until the offer is answered
        return;
    }
    setDicePress(*gm, true);
}

void UIManager::adPopup1yesButtonAction() {
    hide(adPopup1);
    if (auto* gm = gameManager()) gm->rollRewardedDice(6);
}

void UIManager::adPopup1noButtonAction() {
    hide(adPopup1);
    auto* gm = gameManager();
    if (gm == nullptr) return;
    setDicePress(*gm, true);
    if (AutoRoll != 1) {
        show(gm->Dice);
        return;
    }
    setDicePress(*gm, false);
    // Owned here, so that a confirmed new game stops it.
    StartCoroutine(gm->AutoRollDice());
}

// ---- the rewarded dice ----

void UIManager::DiceAdButton() {
    auto* gm = gameManager();
    if (gm == nullptr || !gm->matchRunning() || gm->GameEnd || gm->UserMode != 1) return;
    if (platform::App::internetReachable() && rewardedVideoReady() && gm->rewardedCounter > 0)
        openPopupAd2Panel();
}

void UIManager::openPopupAd2Panel() {
    show(adPopup2);
}

void UIManager::adPopup2CloseButtonAction() {
    if (!isOpen(adPopup2)) return;
    detail::click();
    hide(adPopup2);
    if (auto* gm = gameManager()) gm->resumeHeldHandOver();
}

void UIManager::adPopup2DontShowAgainButtonAction() {
    if (!isOpen(adPopup2)) return;
    if (auto* gm = gameManager()) {
        gm->rewardedDiceDeclined = true;
        hide(gm->diceAdButton);
        hide(gm->rewardedCounterObject);
    }
    adPopup2CloseButtonAction();
}

void UIManager::openRewardedDicePanel() {
    for (Element* face : dicePositions)
        if (face != nullptr && face->button) face->button->interactable = true;
    hide(adPopup2);
    auto* gm = gameManager();
    if (gm == nullptr) return;
    gm->rewardedDiceRollLimiter();
    const auto banned = [gm](int v) {
        return std::find(gm->bannedDices.begin(), gm->bannedDices.end(), v) !=
               gm->bannedDices.end();
    };
    for (int v : gm->bannedDices) {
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
    if (auto* gm = gameManager()) gm->rollRewardedDice(rewardedChoosedDice);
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
    auto* gm = gameManager();
    if (gm != nullptr) gm->wheelMultiplier = 1;
    hide(spinPanel);
    if (gm != nullptr) gm->CalculatePoints();
}

void UIManager::spinPanelCloseButtonAction() {
    if (!isOpen(spinPanel) || wheelSpinning()) return;
    if (auto* wheel = WheelOfFortune::instance) wheel->ResetWheelOfFortune();
    hide(spinPanel);
    if (auto* gm = gameManager()) gm->CalculatePoints();
}

}  // namespace ui
