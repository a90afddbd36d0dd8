#pragma once
// The computer seat's reading of a position: which candidates a single roll of another seat could
// hit (where they stand and where the roll takes them), the mode's strategy that scores each
// candidate, and the choice. No randomness in the strategy: the same position and roll always
// give the same move.
#include "core/Position.h"
#include "core/Rules.h"

namespace core {

// The index of a seat's path that holds position `position` on that path: positions behind the
// start square wrap onto the loop (3 is the square just behind it, index 61; 2 down to -48 are
// 54 down to 4). Returns -1 for a position that names no square.
constexpr int kBehindStartPosition = 3;
constexpr int threatSquareIndex(int position) {
    if (position == kBehindStartPosition) return kBehindStartIndex;
    if (position >= kStartIndex) return position <= kFinishIndex ? position : -1;
    const int index = position + kLoopSquares;
    return index >= kStartIndex ? index : -1;
}

// Whether the square at `position` of `seat`'s path holds a piece of another seat than
// `currentSeat` (the square just behind the start: anything at all).
bool holdsThreat(const Position& p, int seat, int position, int currentSeat);

// Sets the piece's isTargetBefore / isTargetAfter for the six squares behind it and the six
// behind its destination with `dice`; never clears them. For a piece on the board.
void analyseThreats(Position& p, int seat, int piece, int dice);

// The candidate's standing by its flags, tested in this order:
// A on a safe square, destination threatened; B on a safe square, destination not threatened;
// C threatened now, destination not; D threatened neither now nor after;
// E threatened now and after; F not now, but after.
enum class Situation { A, B, C, D, E, F };
Situation situationOf(const PieceState& piece);
// The weight stored for the fallback choice when a candidate scores 0: above 3 means the
// destination is not threatened.
int situationWeight(Situation situation);

// The mode's strategy: the candidate's score (0 or a positive weight) for `dice`, with
// `piecesInBase` the seat's pieces in its base. On 0 the situation weight goes to
// moveablePieceWeight; a score earned by a safe destination sets canGoJokerIndex.
float scoreCandidate(Position& p, int seat, int piece, int dice, int piecesInBase);
// scoreCandidate for each of the seat on turn's `candidates` with its roll, into `scores`.
void scoreCandidates(Position& p, const SmallList& candidates, float* scores);

// The seat on turn's candidates for the rolled value, in piece order; the threat flags of those
// on the board are computed afresh.
SmallList findCandidates(Position& p);

// The strategy's choice among `candidates` with their `scores`: the best score, the earliest on
// a tie; when every score is 0, the most advanced candidate whose destination is not threatened
// (else the most advanced). Returns the piece number.
int chooseByScores(const Position& p, const SmallList& candidates, const float* scores);

}  // namespace core
