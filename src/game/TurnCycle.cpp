// The turn cycle: every completed action of a seat ends in GameLogic(), which tidies the seat and
// decides whether it rolls again or the turn passes on.
#include <cassert>

#include "core/Rules.h"
#include "core/Timing.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "game/MatchPosition.h"

namespace match {

void GameManager::deactivateCurrentPlayersPieces() {
    if (!matchRunning()) return;
    for (Piece* p : currentPlayer().pieces) {
        if (auto& b = p->square().button) b->enabled = false;
        if (auto& b = p->element().button) b->enabled = false;
    }
}

platform::Routine GameManager::AutoRollDice() {
    co_await platform::waitSeconds(core::kAutoRollDelay);
    DiceAnimation();
}

void GameManager::startAutoRoll() {
    if (!matchHost().autoRoll()) return;
    setDicePress(false);
    StopAllCoroutines();
    StartCoroutine(AutoRollDice());
}

void GameManager::waitForRewardedAdButton() {
    MatchHost& h = matchHost();
    if (!h.rewardedVideoLoaded()) {
        platform::Log::info("rewardednotready");
        return;
    }
    if (!h.rewardedVideoReady() || !platform::App::internetReachable()) return;
    platform::Log::info("rewardedready");
    cancelRewardedRequest();
    if (rewardedCounter == 0 || rewardedDiceDeclined) return;
    if (rewardedCounterObject != nullptr) {
        rewardedCounterObject->setActive(true);
        if (Element* text = rewardedCounterObject->child(0); text != nullptr && text->label)
            text->label->text = std::to_string(rewardedCounter);
    }
    if (diceAdButton != nullptr) diceAdButton->setActive(true);
}

void GameManager::resumeHeldHandOver() {
    if (!handOverHeld_) return;
    handOverHeld_ = false;
    GameLogic();
}

void GameManager::rollRewardedDice(int dice) {
    handOverHeld_ = false;
    rollDiceWithThisNumber(dice);
}

void GameManager::isActive() {
    if (!currentPlayer().isActive) {
        ArrowAnimationNew();
        GameLogic();
    }
}

void GameManager::rollAgain(bool allowAutoRoll, bool enableRewardedButton) {
    Player& p = currentPlayer();
    p.extraMove = false;
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(colourOf(currentPlayerIndex))],
                            true);
    ArrowAnimationNew();
    setDicePress(true);
    if (p.isAI) {
        AIScript();
    } else if (allowAutoRoll) {
        startAutoRoll();
    }
    if (enableRewardedButton && diceAdButton != nullptr && diceAdButton->button)
        diceAdButton->button->enabled = true;
}

void GameManager::GameLogic() {
    targetPiece = nullptr;
    movedPiece = nullptr;
    isDiceRolled = false;
    if (GameEnd || !matchRunning()) return;
    // The cycle waits while the rewarded-dice offer is open: its roll goes on with this seat,
    // or its closing without one replays this hand-over.
    if (matchHost().holdsHandOver()) {
        handOverHeld_ = true;
        return;
    }
    handOverHeld_ = false;
    const int s = currentPlayerIndex;
    const auto col = static_cast<std::size_t>(colourOf(s));
    avatarPart(static_cast<int>(col), 4).setActive(false);
    targetPiece = nullptr;
    GoON = false;
    allMoveablePiecesInSameTile = false;
    if (diceAdButton != nullptr && diceAdButton->button) diceAdButton->button->enabled = false;
    Player& P = currentPlayer();
    if (P.isActive) {
        deactivateCurrentPlayersPieces();
        moveablePiecesList.clear();
        moveAblePiecesWeightList.clear();
        allchildL.clear();
        for (Piece* pc : P.pieces) {
            pc->canMove = false;
            moveablePieceAnimation(*pc, false);
        }
    }
    // The special roll is counted and the seat's squares restacked; the scene shows them.
    showSquares(driver_.tidy());
    // The scene only shows the position: debug builds read it back at every hand-over.
    assert(positionOf(*this) == position_);
    Undo = false;
    if (pieceDropBase[col] != nullptr) baseAndAvatarAnimations(*pieceDropBase[col], false);
    baseAndAvatarAnimations(*PlayerAvatars[col], false);
    keptWinSeconds.reset();  // the match goes on past the kept win
    tell([](MatchObserver& o) { o.handedOver(); });
    passTurn();
}

void GameManager::prepareDriver() {
    driver_.setRolls(rollSource != nullptr ? *rollSource : streamRolls_);
    driver_.setUndo(undoOnOff == 1);
    driver_.setAgainstComputer(UserMode == 1);
    for (int s = 0; s < core::kSeats; ++s) {
        const auto slot = static_cast<std::size_t>(s);
        core::SeatPolicy* computer = computerPolicies[slot];
        if (computer == nullptr && (easyChoice[slot] || easyOpponents)) {
            easyPolicy_.setSeed(easySeed);
            computer = &easyPolicy_;
        }
        if (computer == nullptr && (expertChoice[slot] || expertOpponents))
            computer = &expertPolicy_;
        if (computer == nullptr && randomChoice[slot]) computer = &randomPolicy_;
        driver_.setPolicy(s, core::SeatKind::Computer, computer);
        driver_.setPolicy(s, core::SeatKind::Human, humanPolicies[slot]);
    }
}

void GameManager::passTurn() {
    // The driver tells its watchers of the hand-over and decides.
    const core::AfterAction after = driver_.decide();
    switch (after.next) {
        case core::Next::RollAgain:
            rollAgain(after.why == core::RollAgain::SpecialRoll || DiceMode == 0, true);
            return;
        case core::Next::Ended:
            return;
        case core::Next::HandOver:
            break;
    }

    // Handed over: the position names the seat on turn.
    const int next = currentPlayerIndex;
    if (next == 0) {
        if (UserMode == 1) waitForRewardedAdButton();
    } else {
        if (diceAdButton != nullptr) diceAdButton->setActive(false);
        if (rewardedCounterObject != nullptr) rewardedCounterObject->setActive(false);
    }
    if (Dice != nullptr && dicePositions[static_cast<std::size_t>(next)] != nullptr)
        Dice->setWorldPosition(dicePositions[static_cast<std::size_t>(next)]->worldPosition());
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(colourOf(next))], true);
    ArrowAnimationNew();
    setDicePress(true);
    Player& N = currentPlayer();
    if (N.isAI) {
        AIScript();
        return;
    }
    if (diceAdButton != nullptr && diceAdButton->button) diceAdButton->button->enabled = true;
    isActive();
    startAutoRoll();
}

}  // namespace match
