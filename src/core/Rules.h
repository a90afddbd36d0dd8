#pragma once
// The rules on a position: the dice limiter and the draw, which pieces may move, the steps of a
// move and their arrival rules, captures, the roll-again table and the end of the match. The
// full game and the headless runner both call these; neither has rules of its own.
#include <array>
#include <cstdint>

#include "core/Position.h"
#include "core/Rng.h"

namespace core {

// A short list of piece numbers or dice values, in the order found. No allocation.
struct SmallList {
    std::array<std::int8_t, 6> items{};
    int count = 0;

    void add(int v) { items[static_cast<std::size_t>(count++)] = static_cast<std::int8_t>(v); }
    void addOnce(int v) {
        if (!contains(v)) add(v);
    }
    bool contains(int v) const {
        for (int i = 0; i < count; ++i)
            if (items[static_cast<std::size_t>(i)] == v) return true;
        return false;
    }
    int operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
    int size() const { return count; }
    bool empty() const { return count == 0; }
};

// A 6, and in Classic a 1: leaves the base, rolls again, counts toward the third-roll ban.
bool isSpecialRoll(int mode, int roll);
inline bool isSpecialRoll(const Position& p, int roll) {
    return isSpecialRoll(p.GameMode, roll);
}
// Finished pieces a seat needs to win: 1 in Quick, 2 in Classic, 4 in Master.
int piecesToWin(int mode);

// Values that would bring a piece of the seat on turn onto a square holding two or more
// occupants (the loop only), and after two special rolls the special values.
SmallList bannedValues(const Position& p);
// The rewarded chooser's limiter: crowded squares only, safe squares spared.
SmallList rewardedBannedValues(const Position& p);
// Draws the roll of the seat on turn with `banned` excluded (when all six are banned, any value;
// after two special rolls then a non-six and the run is reset); a human stuck in the base for
// three turns gets a six. Sets and returns rolledDice.
int drawRoll(Position& p, const SmallList& banned, Rng& rng);

// The computer's legality: leaving the base with a 6 (or a 1 in Classic), else a piece on the
// board that does not overshoot the finish. No blockade rule.
inline bool isMoveableAI(const Position& p, int seat, int piece, int dice) {
    const int c = p.piece(seat, piece).currentLocationIndex;
    // Every part is evaluated (no branches): the dice make them hard to predict.
    const bool leaves = (dice == 6) | ((dice == 1) & (p.GameMode == Position::kClassic));
    return (c + dice <= kFinishIndex) & (leaves | (c >= kStartIndex));
}
// The human's legality: the same, and a piece may not end on an unsafe square whose first
// occupant is a piece of another seat with two or more occupants there.
bool isMoveableHuman(const Position& p, int seat, int piece, int dice);

// Whether the rolled value takes the piece out of its base: it stands there and the roll is a 6
// (in Classic a 1 too).
bool leavesBase(const Position& p, int seat, int piece);
// Leaving the base: the piece stands last on its start square.
void leaveBase(Position& p, int seat, int piece);
// A walk of `squares` steps, never past the finish, made at once: the same position as step by
// step, since a square passed over gets the walker last and loses it again, which leaves its
// order as it was.
void walk(Position& p, int seat, int piece, int squares);

// What the end of a walk leads to.
enum class Arrival {
    Settled,   // nothing more: the turn cycle goes on
    Capture,   // the first occupant (another seat's piece) goes back to its base
    Finished,  // the piece reached the finish square
};
struct ArrivalResult {
    Arrival kind = Arrival::Settled;
    Occupant captured = 0;  // for Capture
    bool settles = false;   // the walker is put on the square again and the square restacked
};
// The arrival rules of a walk's last square.
ArrivalResult arrive(Position& p, int seat, int piece);
// The capture of `target` by the walker: the walker stands last, the seat rolls again.
void capture(Position& p, int seat, int piece);
// The path indexes a piece's action leaves to restack: where it stands and, after a walk, where
// it set out from (its index less the roll, when that is on the path).
struct Restacks {
    std::array<int, 2> index{};
    int count = 0;
};
Restacks restacksAfter(int index, int rolled, bool walked);

// The squares an action restacked, in the order it did, for whoever shows them.
struct Restacked {
    std::array<std::uint8_t, 2 * kPiecesPerSeat> squares{};
    int count = 0;
    // Restacks the square at `index` of `seat`'s path (an index off the path: nothing) and notes
    // it.
    void restack(Position& p, int seat, int index) {
        if (index < 0 || index >= kPathLength) return;
        const int id = squareAt(seat, index);
        p.restack(id);
        if (count < static_cast<int>(squares.size()))
            squares[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(id);
    }
    int operator[](int i) const { return squares[static_cast<std::size_t>(i)]; }
};

// The captured piece is back in its base slot; the walker's squares are restacked.
void sendHome(Position& p, Occupant target, int seat, int piece);
// A piece reached the finish; returns whether the match is won.
bool finish(Position& p);

// What the turn cycle does after an action of the seat on turn.
enum class Next { RollAgain, HandOver, Ended };
// Why the seat on turn rolls again, if it does: the roll-again table.
enum class RollAgain { No, SpecialRoll, ExtraMove };
// A seat in play that could move rolls again after a special roll, else after an extra move (a
// capture, a finished piece short of the win).
RollAgain rollAgainAfter(int mode, int roll, const SeatState& seat);
// The first half of the turn cycle: counts the special roll and restacks the seat's squares,
// noting them in `done` unless it is null.
void tidyAfterAction(Position& p, Restacked* done);
inline Restacked tidyAfterAction(Position& p) {
    Restacked done;
    tidyAfterAction(p, &done);
    return done;
}
// The second half: roll again (a special roll, or an extra move) or hand over to the next seat.
// Handing over makes the next seat current; a seat out of play passes on at once (each pass
// counts the special roll again, as the cycle does).
Next decideAfterAction(Position& p);

}  // namespace core
