#pragma once
// Playing a position forward, without time or scene: a move of the seat on turn and the turn
// cycle after it. With `bannedValues`/`drawRoll` (Rules.h) for the roll and `findCandidates`
// (Computer.h) for the moves it allows, this is all a search or a resumed match needs; the
// headless runner adds the draws, the computer's choice and the time.
//
//     Position p = Position::setUp(Position::kClassic, 4);
//     drawRoll(p, bannedValues(p), rng);
//     SmallList moves = findCandidates(p);
//     if (moves.empty()) passTurn(p); else playMove(p, moves[0]);
//     // p.currentPlayerIndex now names the seat to roll, unless p.GameEnd.
#include "core/Position.h"
#include "core/Rules.h"

namespace core {

struct MoveResult;

// What a match reports as it is played (transcripts, checks). Every call sees the position.
class MatchWatcher {
  public:
    virtual ~MatchWatcher() = default;
    // The roll is known (rolledDice), before the move; the counters as they were before it.
    virtual void rolled(const Position&, const SmallList& /*banned*/, int /*specialBefore*/,
                        int /*rollCounterBefore*/) {}
    // The seat chose `chosen` among `candidates`; `scores` is null for a random choice.
    virtual void chose(const Position&, const SmallList& /*candidates*/, const float* /*scores*/,
                       int /*chosen*/) {}
    virtual void captured(const Position&, Occupant /*target*/) {}
    // An action of the seat on turn has ended and its squares are tidied, before the cycle
    // decides.
    virtual void handedOver(const Position&) {}
    // A roll bought with a video: rolledDice, no limiter; the counters as they were before it.
    virtual void rolledRewarded(const Position&, int /*specialBefore*/, int /*rollCounterBefore*/) {
    }
    // `piece` of the seat on turn has moved (its arrival, capture and finish included).
    virtual void moved(const Position&, int /*piece*/, const MoveResult&) {}
    // The seat on turn had no candidate for its roll.
    virtual void passed(const Position&) {}
    // The seat on turn took its move of `piece` back.
    virtual void undone(const Position&, int /*piece*/) {}
    // The match is won (Position::winner).
    virtual void won(const Position&) {}
};

// What a move did, for whoever times or animates it.
struct MoveResult {
    bool leftBase = false;
    int squares = 0;  // steps walked
    bool captured = false;
    Occupant target = 0;  // the captured piece
    int targetFrom = 0;   // its index before it went back to its base
    bool finished = false;
    bool settled = false;  // the walker was put on its square again and the square restacked
};

// Moves `piece` of the seat on turn for the rolled value (a candidate): it leaves the base, or it
// walks and the arrival rules apply (a capture, a finish, the win). The turn cycle is left to the
// caller: a human's move may still be taken back before it.
MoveResult makeMove(Position& p, int piece, MatchWatcher* watcher = nullptr);
// The move, then the turn cycle.
MoveResult playMove(Position& p, int piece, MatchWatcher* watcher = nullptr);
// The seat on turn has no candidate for its roll: it cannot move, and the turn cycle runs.
void passTurn(Position& p, MatchWatcher* watcher = nullptr);
// The turn cycle after an action: the seat is tidied, then it rolls again or hands over (a seat
// out of play passes on at once, each pass counting as a hand-over). Returns what it did.
Next turnCycle(Position& p, MatchWatcher* watcher = nullptr);

}  // namespace core
