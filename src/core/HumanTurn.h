#pragma once
// The human seat's turn on a position: which moves play themselves, the turns stuck in the base,
// when a move may be taken back and what taking it back restores. The window's taps and the
// headless runner's human seats both go through these.
#include "core/Play.h"
#include "core/Position.h"
#include "core/Rules.h"

namespace core {

// The human's candidates for the rolled value, in piece order (the blockade rule applies).
SmallList humanCandidates(const Position& p);
// Whether every candidate of the seat on turn stands on one square.
bool allOnOneSquare(const Position& p, const SmallList& candidates);
// The candidate that moves without a tap: the only one, or the first when all stand on one
// square; -1 when the human chooses.
int forcedMove(const Position& p, const SmallList& candidates);
// No candidate for the roll: the extra move is given up, and a seat playing the computer with
// every piece in its base counts one more such turn (the third draws a six).
void noHumanMove(Position& p, bool againstComputer);

// Whether the window to take back a move opens after it: undo switched on, the seat human with
// undos left; a walk forced because every candidate stood on one square is never offered.
bool offersUndo(const Position& p, bool undoOn, const MoveResult& move, bool forcedOnOneSquare);
// Takes back `move` of `piece` of the seat on turn (an undo used up): a piece out of the base goes
// back to its slot, a walk back to where it set out, a captured piece back where it stood and
// the capture's extra roll is withdrawn. Returns the squares restacked meanwhile.
Restacked undoMove(Position& p, int piece, const MoveResult& move);
// Lays out again the squares of the move just taken back, for the same roll to be played anew:
// where the piece stands and where the roll takes it (the start square for a piece in the base).
Restacked restackForReplay(Position& p, int piece);

}  // namespace core
