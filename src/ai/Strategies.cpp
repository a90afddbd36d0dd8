/*
 * Scores a piece of the scene by running the match core's strategy on a copy of its surroundings.
 * The functions for the three modes end in one helper, which builds a core position, has the core
 * score the piece there and writes the resulting flags back to the scene. The overloads that take
 * the match only fetch the roll and the base count from it first.
 */
#include "ai/Strategies.h"

#include "board/ScenePosition.h"
#include "match/GameManager.h"

namespace ai {

namespace {

float score(board::Piece& piece, int rolledDice, int piecesInBase, int mode) {
    core::Position p;
    p.GameMode = static_cast<std::int8_t>(mode);
    // k is the piece's index among its seat's pieces in p; the scoring and the copying back must
    // both use it.
    const int k = board::readAround(p, piece);
    const float result =
        core::scoreCandidate(p, piece.playerIndex & 3, k, rolledDice, piecesInBase);
    // The core marks only its own copy, so without this the fallback weight and the
    // safe-destination flag would never reach the scene's piece.
    board::takeFlags(piece, p.piece(piece.playerIndex & 3, k));
    return result;
}

int piecesInBaseOfCurrentSeat(const match::GameManager& gm) {
    return gm.currentPlayer().PiecesInBase;
}

}  // namespace

Situation situationOf(const board::Piece& piece) {
    return core::situationOf(board::stateOf(piece));
}

float AISelectPieceQuick(board::Piece& piece, int rolledDice, int piecesInBase) {
    return score(piece, rolledDice, piecesInBase, core::Position::kQuick);
}

float AISelectPieceClassicNew(board::Piece& piece, int rolledDice, int piecesInBase) {
    return score(piece, rolledDice, piecesInBase, core::Position::kClassic);
}

float AISelectPieceMaster(board::Piece& piece, int rolledDice, int piecesInBase) {
    return score(piece, rolledDice, piecesInBase, core::Position::kMaster);
}

float AISelectPieceQuick(board::Piece& piece, const match::GameManager& gm) {
    return AISelectPieceQuick(piece, gm.rolledDice, piecesInBaseOfCurrentSeat(gm));
}

float AISelectPieceClassicNew(board::Piece& piece, const match::GameManager& gm) {
    return AISelectPieceClassicNew(piece, gm.rolledDice, piecesInBaseOfCurrentSeat(gm));
}

float AISelectPieceMaster(board::Piece& piece, const match::GameManager& gm) {
    return AISelectPieceMaster(piece, gm.rolledDice, piecesInBaseOfCurrentSeat(gm));
}

}  // namespace ai
