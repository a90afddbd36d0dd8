// The computer's turn as the window shows it: the dice, the pause, the moveable pieces marked and
// the driver's choice moved. The choice itself is the match core's (the seat's policy).
#include "core/Computer.h"
#include "engine/Log.h"
#include "game/GameManager.h"

namespace match {

void GameManager::AIScript() {
    if (currentPlayer().isActive)
        DiceAnimation();
    else
        GameLogic();
}

platform::Routine GameManager::aiRoll() {
    setDicePress(false);
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(colourOf(currentPlayerIndex))],
                            false);
    moveablePiecesList.clear();
    moveAblePiecesWeightList.clear();
    co_await platform::waitSeconds(core::kComputerThinks);
    AIchoosePiece();
}

bool GameManager::isAIcanPlay() {
    platform::Log::info("movable pieces of player:" + std::to_string(currentPlayerIndex));
    Player& seat = currentPlayer();
    // The candidates and their threat flags are the driver's; the seat admits each (list, button).
    const core::SmallList& candidates = driver_.candidates();
    int count = 0;
    for (Piece* p : seat.pieces) {
        const int k = p->startingPositionIndex & 3;
        if (!candidates.contains(k) || !seat.isPieceMoveableAI(*p, rolledDice)) continue;
        const bool onBoard = p->currentLocationIndex > 3;
        platform::Log::info(
            "Movable piece starting position:" + std::to_string(p->startingPositionIndex) +
            " movable piece current location index:" + std::to_string(p->currentLocationIndex) +
            "is movablepiecetarget: " + (p->isTargetAfter ? "True" : "False"));
        if (onBoard) {
            moveablePieceAnimation(*p, true);
            p->element().scale = {1, 1};
        }
        ++count;
    }
    return count > 0;
}

void GameManager::AIchoosePiece() {
    if (!isAIcanPlay()) {
        driver_.pass();
        GameLogic();
        return;
    }
    prepareDriver();
    const int chosen = driver_.choice();
    if (chosen == core::kWaitsForInput) return;  // a policy that answers later moves it then
    if (const float* scores = driver_.lastScores(); scores != nullptr)
        moveAblePiecesWeightList.assign(scores, scores + moveablePiecesList.size());
    startMove(*currentPlayer().pieces[static_cast<std::size_t>(chosen)]);
}

int GameManager::ChooseTheMostAdvancedandSecuredPiece() const {
    core::SmallList candidates;
    for (const Piece* p : moveablePiecesList)
        candidates.add(p->startingPositionIndex & 3);
    const int piece = core::chooseByScores(position_, candidates, moveAblePiecesWeightList.data());
    for (std::size_t i = 0; i < moveablePiecesList.size(); ++i)
        if ((moveablePiecesList[i]->startingPositionIndex & 3) == piece) return static_cast<int>(i);
    return 0;
}

}  // namespace match
