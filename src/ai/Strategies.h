#pragma once
// The computer's scoring of one candidate piece for the present roll, one strategy per mode. The
// strategies are the match core's; these run them on the scene's piece. All three share one rule
// order; they differ only in their weights and in how many pieces in the base make leaving the
// base the concern of every candidate.
#include "board/Piece.h"
#include "core/Computer.h"

namespace match {
class GameManager;
}

namespace ai {

// The candidate's standing by its threat flags, tested in this order:
// A on a safe square, destination threatened; B on a safe square, destination not threatened;
// C threatened now, destination not; D threatened neither now nor after;
// E threatened now and after; F not now, but after.
using core::Situation;

Situation situationOf(const board::Piece& piece);
// The weight stored for the fallback choice when a candidate scores 0: above 3 means the
// destination is not threatened.
using core::situationWeight;

// Each returns the candidate's score (0 or a positive weight). On 0 the situation weight goes to
// `moveablePieceWeight`; a score earned by a safe destination sets `canGoJokerIndex`.
// `piecesInBase` is the computer seat's count of pieces in its base.
float AISelectPieceQuick(board::Piece& piece, int rolledDice, int piecesInBase);
float AISelectPieceClassicNew(board::Piece& piece, int rolledDice, int piecesInBase);
float AISelectPieceMaster(board::Piece& piece, int rolledDice, int piecesInBase);

// The same, reading the roll and the current seat's pieces in the base from the match.
float AISelectPieceQuick(board::Piece& piece, const match::GameManager& gm);
float AISelectPieceClassicNew(board::Piece& piece, const match::GameManager& gm);
float AISelectPieceMaster(board::Piece& piece, const match::GameManager& gm);

}  // namespace ai
