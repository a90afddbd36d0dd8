#pragma once
// The scene read as a position: each square's children as occupants (a piece by its seat and
// number, anything else as a badge), each piece's index and flags. The match decides on its own
// position; these read the scene back to check that it shows that position.
#include "core/Position.h"
#include "game/Piece.h"

namespace board {

core::Occupant occupantOf(const platform::Element& e);
// The square's children in order (at most a square's capacity).
void readSquare(core::Square& out, const platform::Element& square);
// Every square of `seat`'s path; `recount` the position once its squares are read.
void readPath(core::Position& p, int seat, const Path& path);
core::PieceState stateOf(const Piece& piece);

}  // namespace board
