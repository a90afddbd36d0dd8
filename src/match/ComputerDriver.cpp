// The computer's turn: roll, find the moveable pieces, score each with the mode's strategy and
// move the best one. No randomness: the same board and roll always give the same move.
#include <algorithm>

#include "core/Computer.h"
#include "core/Easy.h"
#include "core/Expert.h"
#include "match/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace match {

// An active seat's turn starts with the roll; when the dice animation ends, WaitForSpine starts
// aiRoll for a computer seat. A seat that is out of play rolls nothing and goes straight on to
// GameLogic.
void GameManager::AIScript() {
    if (currentPlayer().isActive)
        DiceAnimation();
    else
        GameLogic();
}

// Second step of the computer's turn, begun after the dice have settled. The weights are appended
// one by one in AIchoosePiece, so both lists must be empty before the choice, or old scores would
// be paired with new pieces.
platform::Routine GameManager::aiRoll() {
    setDicePress(false);
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(colourOf(currentPlayerIndex))],
                            false);
    moveablePiecesList.clear();
    moveAblePiecesWeightList.clear();
    co_await platform::waitSeconds(core::kComputerThinks);
    AIchoosePiece();
}

// Reports whether the seat has a move for the roll and records the answer in playerCanMove. With
// no candidate it also takes away the extra move. AIchoosePiece must call it first, because the
// later steps index the list of admitted pieces.
bool GameManager::isAIcanPlay() {
    platform::Log::info("movable pieces of player:" + std::to_string(currentPlayerIndex));
    Player& seat = currentPlayer();
    // The candidates and their threat flags are the core's; the seat admits each (list, button).
    const core::SmallList candidates = core::findCandidates(position_);
    int count = 0;
    for (Piece* p : seat.pieces) {
        // The low two bits are the piece's number within its seat, the numbering the core uses: 6
        // & 3 gives 2.
        const int k = p->startingPositionIndex & 3;
        // The core's answer is tested first, so isPieceMoveableAI, which has side effects on the
        // seat's list, runs for core candidates alone.
        if (!candidates.contains(k) || !seat.isPieceMoveableAI(*p, rolledDice)) continue;
        // Path indices 0 to 3 count as not on the board: such a piece is still a candidate but
        // gets no glow.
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
    const auto seat = static_cast<std::size_t>(currentPlayerIndex & 3);
    const bool expert = expertChoice[seat] || expertOpponents;
    const bool easy = easyChoice[seat] || easyOpponents;
    if (randomChoice[seat] || expert || easy) {
        // The expert and the easy seat draw nothing from the match's stream.
        const auto pick = easy     ? easyPick()
                          : expert ? expertPick()
                                   : static_cast<std::size_t>(platform::Random::Range(
                                         0, static_cast<int>(moveablePiecesList.size())));
        Piece& piece = *moveablePiecesList[pick];
        if (observer != nullptr) observer->chose(moveablePiecesList, {}, &piece);
        if (piece.leavesBase()) {
            piece.getPieceOutOfBase();
        } else {
            piece.AIMakeMove();
        }
        return;
    }
    const int inBase = currentPlayer().PiecesInBase;
    for (Piece* p : moveablePiecesList)
        moveAblePiecesWeightList.push_back(core::scoreCandidate(
            position_, currentPlayerIndex, p->startingPositionIndex & 3, rolledDice, inBase));
    for (std::size_t i = 0; i < moveablePiecesList.size(); ++i)
        platform::Log::info(
            "piece:" + std::to_string(moveablePiecesList[i]->startingPositionIndex) +
            " ---   weight: " + platform::formatFloat(moveAblePiecesWeightList[i]));
    Piece& piece =
        *moveablePiecesList[static_cast<std::size_t>(ChooseTheMostAdvancedandSecuredPiece())];
    if (observer != nullptr) observer->chose(moveablePiecesList, moveAblePiecesWeightList, &piece);
    if (piece.leavesBase()) {
        piece.getPieceOutOfBase();
    } else {
        piece.pieceInJokerIndex = piece.canGoJokerIndex;
        piece.AIMakeMove();
    }
}

std::size_t GameManager::expertPick() const {
    return moveableIndexOf(core::chooseExpert(position_, candidateList()));
}

std::size_t GameManager::easyPick() const {
    return moveableIndexOf(core::chooseEasy(position_, candidateList(), easySeed));
}

std::size_t GameManager::moveableIndexOf(int piece) const {
    for (std::size_t i = 0; i < moveablePiecesList.size(); ++i)
        if ((moveablePiecesList[i]->startingPositionIndex & 3) == piece) return i;
    return 0;
}

core::SmallList GameManager::candidateList() const {
    core::SmallList candidates;
    for (const Piece* p : moveablePiecesList)
        candidates.add(p->startingPositionIndex & 3);
    return candidates;
}

int GameManager::ChooseTheMostAdvancedandSecuredPiece() {
    // The strategy's choice is the match core's: the best score, else (all 0) the most advanced
    // candidate whose destination is not threatened.
    const int piece =
        core::chooseByScores(position_, candidateList(), moveAblePiecesWeightList.data());
    return static_cast<int>(moveableIndexOf(piece));
}

}  // namespace match
