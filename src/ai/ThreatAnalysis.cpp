/*
 * Answers whether a scene piece can be hit by copying its surroundings into a core position and
 * asking the match core. The two single-square functions only ever raise their flag, while the
 * full analysis copies the piece's flags back from the core.
 */
#include "ai/ThreatAnalysis.h"

#include "board/ScenePosition.h"
#include "match/GameManager.h"

namespace ai {

namespace {
bool holdsThreat(const board::Piece& piece, int position, int currentPlayerIndex) {
    core::Position p;
    board::readAround(p, piece);
    return core::holdsThreat(p, piece.playerIndex & 3, position, currentPlayerIndex);
}
}  // namespace

void isTargetBefore(int currentPositionBeforeDice, board::Piece& piece, int currentPlayerIndex) {
    if (holdsThreat(piece, currentPositionBeforeDice, currentPlayerIndex))
        piece.isTargetBefore = true;
}

void isTargetAfter(int newPositionAfterDice, board::Piece& piece, int currentPlayerIndex) {
    if (holdsThreat(piece, newPositionAfterDice, currentPlayerIndex)) piece.isTargetAfter = true;
}

void isPieceTarget(board::Piece& piece, int rolledDice, int currentPlayerIndex) {
    core::Position p;
    const int k = board::readAround(p, piece);
    // The turn comes from the caller, so it is set after the surroundings are read and before the
    // analysis.
    p.currentPlayerIndex = static_cast<std::int8_t>(currentPlayerIndex);
    core::analyseThreats(p, piece.playerIndex & 3, k, rolledDice);
    // The results sit in the temporary position until they are copied back here.
    board::takeFlags(piece, p.piece(piece.playerIndex & 3, k));
}

void isPieceTarget(board::Piece& piece, const match::GameManager& gm) {
    isPieceTarget(piece, gm.rolledDice, gm.currentPlayerIndex);
}

}  // namespace ai
