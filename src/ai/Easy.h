#pragma once
// The easy computer seat, for children and first games: it plays like a beginner. It mostly
// moves its most advanced piece, now and then the one behind it, and seldom takes a capture
// (only when it notices one, or when every move captures). Its whims come from a stream seeded
// by the match's seed and the position, never from the match's own stream: the same board, roll
// and seed always give the same move.
#include <cstdint>

#include "core/Position.h"
#include "core/Rules.h"

namespace core {

// The easy seat's choice among `candidates` (the seat on turn's moveable pieces for rolledDice,
// as findCandidates gives them). Returns the piece number.
int chooseEasy(const Position& p, const SmallList& candidates, std::uint64_t seed);

}  // namespace core
