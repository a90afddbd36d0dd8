#pragma once
// The position the full game's scene shows, read into the match core's value type: the seats'
// counters and pieces from the managers, each square's occupants from its children. The rules
// decide on the match's own position; this reading checks that the scene shows it, and takes up
// a board arranged by hand.
#include "core/Position.h"

namespace match {

class GameManager;

core::Position positionOf(const GameManager& gm);

}  // namespace match
