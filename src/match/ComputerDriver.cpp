// The computer's turn: roll, find the moveable pieces, score each with the mode's strategy and
// move the best one. No randomness: the same board and roll always give the same move.
#include <algorithm>

#include "ai/Strategies.h"
#include "ai/ThreatAnalysis.h"
#include "match/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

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
    co_await platform::waitSeconds(0.4);
    AIchoosePiece();
}

bool GameManager::isAIcanPlay() {
    platform::Log::info("movable pieces of player:" + std::to_string(currentPlayerIndex));
    Player& seat = currentPlayer();
    int count = 0;
    for (Piece* p : seat.pieces) {
        if (!seat.isPieceMoveableAI(*p, rolledDice)) continue;
        const bool onBoard = p->currentLocationIndex > 3;
        if (onBoard) {
            p->isTargetBefore = p->isTargetAfter = false;
            ai::isPieceTarget(*p, *this);
        }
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
    if (count > 0) {
        seat.playerCanMove = true;
        return true;
    }
    seat.extraMove = false;
    seat.playerCanMove = false;
    return false;
}

void GameManager::AIchoosePiece() {
    if (!isAIcanPlay()) {
        currentPlayer().extraMove = false;
        GameLogic();
        return;
    }
    if (randomChoice[static_cast<std::size_t>(currentPlayerIndex & 3)]) {
        const auto pick = static_cast<std::size_t>(
            platform::Random::Range(0, static_cast<int>(moveablePiecesList.size())));
        Piece& piece = *moveablePiecesList[pick];
        if (observer != nullptr) observer->chose(moveablePiecesList, {}, &piece);
        if (piece.currentLocationIndex <= 3 &&
            (rolledDice == 6 || (rolledDice == 1 && GameMode == 1))) {
            piece.getPieceOutOfBase();
        } else {
            piece.AIMakeMove();
        }
        return;
    }
    for (Piece* p : moveablePiecesList) {
        float score = 0;
        if (GameMode == 0)
            score = ai::AISelectPieceQuick(*p, *this);
        else if (GameMode == 1)
            score = ai::AISelectPieceClassicNew(*p, *this);
        else
            score = ai::AISelectPieceMaster(*p, *this);
        moveAblePiecesWeightList.push_back(score);
    }
    float best = -1;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < moveablePiecesList.size(); ++i) {
        const float score = moveAblePiecesWeightList[i];
        platform::Log::info(
            "piece:" + std::to_string(moveablePiecesList[i]->startingPositionIndex) +
            " ---   weight: " + platform::formatFloat(score));
        if (score > best) {
            best = score;
            chosen = i;
        }
    }
    // The fallback reorders the list: watchers see the candidates in the order they were scored.
    const std::vector<Piece*> candidates =
        observer != nullptr && best == 0 ? moveablePiecesList : std::vector<Piece*>{};
    if (best == 0) chosen = static_cast<std::size_t>(ChooseTheMostAdvancedandSecuredPiece());
    Piece& piece = *moveablePiecesList[chosen];
    if (observer != nullptr)
        observer->chose(best == 0 ? candidates : moveablePiecesList, moveAblePiecesWeightList,
                        &piece);
    if (piece.currentLocationIndex <= 3 &&
        (rolledDice == 6 || (rolledDice == 1 && GameMode == 1))) {
        piece.getPieceOutOfBase();
    } else {
        piece.pieceInJokerIndex = piece.canGoJokerIndex;
        piece.AIMakeMove();
    }
}

int GameManager::ChooseTheMostAdvancedandSecuredPiece() {
    ArrangePiecesWithCurrentLocations();
    for (std::size_t i = 0; i < moveablePiecesList.size(); ++i)
        if (moveablePiecesList[i]->moveablePieceWeight > 3) return static_cast<int>(i);
    return 0;
}

void GameManager::ArrangePiecesWithCurrentLocations() {
    auto& list = moveablePiecesList;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[i]->currentLocationIndex < list[j]->currentLocationIndex)
                std::swap(list[i], list[j]);
}

}  // namespace match
