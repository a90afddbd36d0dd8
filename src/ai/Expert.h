#pragma once
// The expert computer seat: it chooses among the candidates by searching the position. Each
// candidate is played on a copy with the same rules the match applies; when the seat rolls
// again, the next roll is averaged over the values the dice limiter leaves (the seat's best
// answer to each); one to one, the other seat's turn after the hand-over is searched as well
// (its rolls by its limiter's odds, its candidates alike). A position is valued as a race: the
// turns every seat still needs alone (RaceTable), with the pieces the other seats can hit next
// counted as likely lost. Master one to one reads the learned table instead (OneToOneValue), two
// rolls after each candidate. No randomness and no draws from the match's stream: the same
// position and roll always give the same move.
#include "core/Position.h"
#include "core/Rules.h"

namespace core {

// The expert's choice among `candidates` (the seat on turn's moveable pieces for rolledDice, as
// findCandidates gives them). Returns the piece number.
int chooseExpert(const Position& p, const SmallList& candidates);

// The expert's value of a position for `seat` (higher is better), as its search reads a leaf.
double expertValue(const Position& p, int seat);

}  // namespace core
