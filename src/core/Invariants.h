#pragma once
// What every hand-over of a match must satisfy, read from the position alone: indexes in range,
// base slots their own, the counters agree with the pieces, every piece is an occupant of exactly
// the square its index names, and a badge only stands over three or more pieces. Returns what is
// wrong, empty when all holds.
#include <string>
#include <vector>

#include "core/Position.h"

namespace core {

std::vector<std::string> checkPosition(const Position& p);

}  // namespace core
