#pragma once
// The one turn sequence of a match, for every kind of seat: the roll (the limiter, the draw and
// the six a seat stuck in its base earns, or a rewarded value), the candidates by the seat's
// rules, the seat's choice, the move with its arrival, capture, stacks and finish, taking a move
// back, and after the action the tidy-up and the roll-again decision or the hand-over.
//
// The driver decides; whoever runs it times and shows what it did, then calls the next step: the
// headless runner at once, the window once each animation has ended. Its inputs are seams: where
// the rolls come from (RollSource) and who chooses for a seat (SeatPolicy).
//
//     core::StreamRolls rolls(rng);
//     core::TurnDriver driver(position, rolls);
//     while (!driver.ended()) {
//         driver.roll();
//         if (driver.candidates().empty()) {
//             driver.pass();
//         } else {
//             int piece = driver.choice();  // kWaitsForInput: a tap names it (driver.move(tap))
//             driver.move(piece);
//         }
//         driver.endAction();
//     }
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Play.h"
#include "core/Position.h"
#include "core/Rng.h"
#include "core/Rules.h"

namespace core {

// Where a roll's value comes from.
class RollSource {
  public:
    virtual ~RollSource() = default;
    // The roll of the seat on turn on `p` with `banned` excluded, with the draw's effects on the
    // counters (drawRoll's). Sets and returns rolledDice.
    virtual int draw(Position& p, const SmallList& banned) = 0;
};

// The match's random stream, drawn as the game draws.
class StreamRolls final : public RollSource {
  public:
    explicit StreamRolls(Rng& rng) : rng_(&rng) {}
    int draw(Position& p, const SmallList& banned) override { return drawRoll(p, banned, *rng_); }

  private:
    Rng* rng_;
};

// Values known in advance (a transcript): each applies the counters as the draw that gave it
// did. Past the end it gives 1s; `exhausted()` tells.
class ScriptedRolls final : public RollSource {
  public:
    explicit ScriptedRolls(std::vector<int> values) : values_(std::move(values)) {}
    int draw(Position& p, const SmallList& banned) override;
    bool exhausted() const { return next_ >= values_.size(); }

  private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};
// Sets `value` as the roll of the seat on turn with the effects the draw that gave it had on the
// counters (the run of special rolls reset, the stuck seat's six).
int applyRoll(Position& p, const SmallList& banned, int value);

// What a seat's policy answers: a candidate, or that the choice comes later (a tap).
inline constexpr int kWaitsForInput = -1;
struct Choice {
    int piece = kWaitsForInput;
    const float* scores = nullptr;  // the strategy's scores by candidate, for watchers
    // The strategy's seat counts a walk to a safe square it scored as standing on one (set on
    // the piece once the choice is told).
    bool walkCountsAsSafe = false;
};

// Who chooses for a seat. Asked only with two or more candidates that are not all on one square
// for a human seat (those moves play themselves), and with one or more for a computer seat.
class SeatPolicy {
  public:
    virtual ~SeatPolicy() = default;
    virtual Choice choose(Position& p, const SmallList& candidates) = 0;
};

// The mode's strategy: the best score (the earliest on a tie), else the most advanced safe
// candidate.
class StrategyPolicy final : public SeatPolicy {
  public:
    Choice choose(Position& p, const SmallList& candidates) override;

  private:
    std::array<float, kPiecesPerSeat> scores_{};
};
// A uniform pick from the stream (baselines).
class RandomPolicy final : public SeatPolicy {
  public:
    explicit RandomPolicy(Rng& rng) : rng_(&rng) {}
    Choice choose(Position& p, const SmallList& candidates) override;

  private:
    Rng* rng_;
};
// A person who taps at once: the first candidate.
class FirstCandidatePolicy final : public SeatPolicy {
  public:
    Choice choose(Position&, const SmallList& candidates) override { return {candidates[0]}; }
};
// A person at the window: the choice comes later, through TurnDriver::move.
class WaitForInputPolicy final : public SeatPolicy {
  public:
    Choice choose(Position&, const SmallList&) override { return {}; }
};

enum class SeatKind { Computer, Human };

// What the turn cycle did after an action, and why the seat rolls again if it does.
struct AfterAction {
    Next next = Next::HandOver;
    RollAgain why = RollAgain::No;
};

class TurnDriver : private MatchWatcher {
  public:
    enum class Phase {
        Roll,       // the seat on turn rolls next
        Choose,     // rolled: the candidates are known, a move or a pass follows
        Moved,      // the move is made: it may be taken back until endAction
        EndAction,  // passed (no candidate): endAction follows
        Ended,      // the match is won
    };

    // Drives `position` (kept by the caller) with rolls from `rolls`.
    TurnDriver(Position& position, RollSource& rolls);
    TurnDriver(const TurnDriver&) = delete;
    TurnDriver& operator=(const TurnDriver&) = delete;

    // ---- setup ----
    void setRolls(RollSource& rolls) { rolls_ = &rolls; }
    // The policy a seat of `kind` follows (null: the default, the strategy for a computer seat and
    // waiting for input for a human one). The seat's kind is the position's (isAI).
    void setPolicy(int seat, SeatKind kind, SeatPolicy* policy);
    // Taking a move back is offered to human seats (the undo preference).
    void setUndo(bool on) { undoOn_ = on; }
    // A human seat playing the computer counts the turns it is stuck in its base (the third
    // rolls a six); in a local match nobody does.
    void setAgainstComputer(bool on) { againstComputer_ = on; }
    // Watchers hear every step; they never change the match. Not owned; four at most.
    void watch(MatchWatcher* watcher);
    void unwatch(MatchWatcher* watcher);
    // Starts afresh on the position as it stands (a new or resumed match, a board arranged by
    // hand): the seat on turn rolls next, or the match is over.
    void reset();

    // ---- the turn ----
    Phase phase() const { return phase_; }
    bool ended() const { return position_->GameEnd; }
    const Position& position() const { return *position_; }
    // The seat on turn rolls: the limiter's banned values, then the draw. Returns the value.
    int roll();
    // A roll bought with a video: `value` (clamped to 1..6) for the seat on turn, no limiter, no
    // counters.
    int rollRewarded(int value);
    // The values the last ordinary roll banned.
    const SmallList& banned() const { return banned_; }
    // The seat on turn's candidates for the roll, by its kind's rules: found when first asked
    // after the roll (a computer seat's threat flags are read then), as the seat looks at the
    // board once the dice have stopped.
    const SmallList& candidates();
    // The move that plays itself for a human seat (the only candidate, or the first when all
    // stand on one square), else the seat's policy's choice: a piece, or kWaitsForInput.
    int choice();
    // The scores of the last choice's candidates, in their order (the strategy's; null for
    // any other policy).
    const float* lastScores() const { return lastScores_; }
    // No candidate: the turn is given up (extra move lost; a human seat stuck in its base
    // counts the turn).
    void pass();
    // Moves `piece` (a candidate) for the roll: it leaves the base, or it walks and the arrival
    // rules apply (capture and the walk back home, finish, the win). Watchers hear it.
    const MoveResult& move(int piece);
    // The last move and its piece.
    const MoveResult& lastMove() const { return lastMove_; }
    int movedPiece() const { return movedPiece_; }
    // Whether the move just made may be taken back (until endAction).
    bool undoOffered() const { return undoOffered_; }
    // Takes the move back (an undo of the seat used): the seat chooses again for the same roll.
    // Nothing happens unless undoOffered().
    // Returns the squares restacked, then those laid out anew for the replay.
    Restacked undo();
    Restacked restackForReplay();
    // The action is over, in two halves: tidy() restacks the seat's squares (returned for whoever
    // shows them), then decide() tells watchers of the hand-over and has the seat roll again or
    // hands over to the next seat. A seat out of play is handed over at once: when decide() names
    // one, tidy() and decide() follow again for it.
    Restacked tidy();
    AfterAction decide();
    // Both halves until a seat in play rolls next or the match is over, as the turn cycle runs.
    AfterAction endAction();

  private:
    SeatPolicy& policyOf(int seat);
    // tidy(), noting the squares restacked in `done` unless it is null.
    void tidy(Restacked* done);
    // makeMove tells the capture through the driver.
    void captured(const Position& p, Occupant target) override;
    template <class Call>
    void tell(const Call& call) {
        for (int i = 0; i < watcherCount_; ++i)
            call(*watchers_[static_cast<std::size_t>(i)]);
    }

    Position* position_;
    RollSource* rolls_;
    std::array<MatchWatcher*, 4> watchers_{};  // no allocation: the headless runner's loop
    int watcherCount_ = 0;
    std::array<std::array<SeatPolicy*, 2>, kSeats> policies_{};
    StrategyPolicy strategy_;
    WaitForInputPolicy waitForInput_;
    Phase phase_ = Phase::Roll;
    SmallList banned_;
    SmallList candidates_;
    bool candidatesKnown_ = false;
    const float* lastScores_ = nullptr;
    MoveResult lastMove_;
    int movedPiece_ = -1;
    bool forcedOnOneSquare_ = false;
    bool undoOn_ = false;
    bool undoOffered_ = false;
    bool againstComputer_ = true;
};

}  // namespace core
