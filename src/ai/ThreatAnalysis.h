#pragma once
// Whether a candidate of the computer seat could be hit by a single roll of another seat, where it
// stands and where the present roll would take it. The reading itself is the match core's; these
// run it on the scene's piece.
#include "board/Piece.h"
#include "core/Computer.h"

namespace match {
class GameManager;
}

namespace ai {

// The index of `myPath` that holds position `position` on a seat's own path: positions behind the
// start square wrap onto the loop (3 is the square just behind it, index 61; 2 down to -48 are
// 54 down to 4). Returns -1 for a position that names no square.
using core::threatSquareIndex;

// Sets `piece.isTargetBefore` when the square at `currentPositionBeforeDice` holds a piece of
// another seat than `currentPlayerIndex`; never clears it.
void isTargetBefore(int currentPositionBeforeDice, board::Piece& piece, int currentPlayerIndex);
// The same for `piece.isTargetAfter`.
void isTargetAfter(int newPositionAfterDice, board::Piece& piece, int currentPlayerIndex);

// Reads the six squares behind the piece's square and the six behind its destination. The caller
// clears both flags first and calls this only for a piece on the board.
void isPieceTarget(board::Piece& piece, int rolledDice, int currentPlayerIndex);
// Reads the roll and the seat whose turn it is from the match.
void isPieceTarget(board::Piece& piece, const match::GameManager& gm);

}  // namespace ai
