#pragma once
// The scene read as a position: each square's children as occupants (a piece by its seat and
// number, anything else as a badge), each piece's index and flags. The match decides on its own
// position; these read the scene back to check that it shows that position, and let the scene
// adapters of the computer's reading run on a board built in a scene alone.
#include "board/Piece.h"
#include "core/Position.h"

namespace board {

core::Occupant occupantOf(const platform::Element& e);
// The square's children in order (at most a square's capacity).
void readSquare(core::Square& out, const platform::Element& square);
// Every square of `seat`'s path.
void readPath(core::Position& p, int seat, const Path& path);
core::PieceState stateOf(const Piece& piece);
// The computer's reading of a piece back onto it: threat flags, safe destination, weight.
void takeFlags(Piece& piece, const core::PieceState& state);
// Enough of a position for the rules of one piece: its seat's path and the piece itself. Returns
// the piece's number in the position.
int readAround(core::Position& p, const Piece& piece);

}  // namespace board
