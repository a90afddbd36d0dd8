#pragma once
// A match position as plain data: every piece's path index and flags, each square's ordered
// occupants (pieces and stack badges, in the order the rules read them), the seats' counters and
// the match's flags. A copyable value: copy it to search, store it to resume, compare it to check.
//
// Occupant order is the rules' order: a piece that arrives on a square is its last occupant; a
// square restacked with three or more pieces lists them by seat (each seat's in their earlier
// order) followed by one badge per seat present. `put` and `restack` are the only ways occupants
// change, so the order is always the one the full game's scene shows. They also keep the sets of
// loop squares the rules read (`loopSets`); code that fills squares itself calls `recount`.
#include <array>
#include <cstdint>

#include "core/Board.h"

namespace core {

// A square's occupant: a piece (seat * 4 + piece, 0..15) or a stack badge (16 + seat).
using Occupant = std::uint8_t;
constexpr Occupant kFirstBadge = 16;
constexpr Occupant kNoOccupant = 0xFF;
constexpr Occupant pieceOccupant(int seat, int piece) {
    return static_cast<Occupant>(seat * kPiecesPerSeat + piece);
}
constexpr Occupant badgeOccupant(int seat) {
    return static_cast<Occupant>(kFirstBadge + seat);
}
constexpr bool isBadge(Occupant o) {
    return o >= kFirstBadge;
}
constexpr int seatOf(Occupant o) {
    return isBadge(o) ? o - kFirstBadge : o / kPiecesPerSeat;
}
constexpr int pieceOf(Occupant o) {
    return o % kPiecesPerSeat;
}

// How a square's pieces are laid out when it is restacked: with three or more, grouped by seat
// 0..3 (each seat's pieces in their earlier order) and one badge per seat present after them;
// with fewer, as they are and without badges.
constexpr int kStackFrom = 3;

struct Square {
    static constexpr int kCapacity = kSeats * kPiecesPerSeat + kSeats;  // every piece, every badge
    std::uint8_t count = 0;
    std::uint8_t seats = 0;                      // bit s: a piece of seat s stands here
    std::uint8_t badges = 0;                     // badges among the occupants
    std::array<std::uint8_t, kSeats> perSeat{};  // pieces of each seat
    // Laid out by a restack and unchanged since: a restack again would leave it as it is.
    bool stacked = false;
    std::array<Occupant, kCapacity> occupants{};

    Occupant operator[](int i) const { return occupants[static_cast<std::size_t>(i)]; }
    // Appends an occupant (ignored when the square is full, which no match reaches).
    void add(Occupant o) {
        if (count == kCapacity) return;
        occupants[count++] = o;
        stacked = false;
        if (isBadge(o)) {
            ++badges;
        } else {
            const int s = seatOf(o);
            ++perSeat[static_cast<std::size_t>(s)];
            seats = static_cast<std::uint8_t>(seats | 1u << s);
        }
    }
    // Takes the first occupant equal to `o` off, the others keeping their order.
    void remove(Occupant o);
    void clear() {
        count = seats = badges = 0;
        perSeat = {};
        stacked = false;
    }
    // Whether a piece of another seat than `seat` stands here.
    bool holdsOtherThan(int seat) const { return (seats & ~(1u << seat)) != 0; }
    // Whether a restack changes anything: badges to drop, or enough pieces to group, unless a
    // restack already laid the square out.
    bool needsRestack() const { return !stacked && (badges != 0 || count >= kStackFrom); }
    // Occupants past `count` are left over from earlier ones and never compared; the counts
    // follow from the occupants, and whether a restack laid them out is no part of the value.
    bool operator==(const Square& o) const {
        if (count != o.count || seats != o.seats || badges != o.badges) return false;
        for (int i = 0; i < count; ++i)
            if (occupants[static_cast<std::size_t>(i)] != o.occupants[static_cast<std::size_t>(i)])
                return false;
        return true;
    }
};

// One piece. The flags are the computer's reading of the piece, kept between turns as the rules
// leave them (a piece sent back to its base keeps the ones it had).
struct PieceState {
    std::int8_t currentLocationIndex = 0;  // path index 0..60
    std::int8_t startingPositionIndex = 0;
    bool pieceInJokerIndex = false;       // counts as standing on a safe square
    bool canGoJokerIndex = false;         // its score this turn came from a safe destination
    bool isTargetBefore = false;          // threatened where it stands
    bool isTargetAfter = false;           // threatened where the roll takes it
    bool isMoved = false;                 // walked this action: its squares are restacked after it
    std::int8_t moveablePieceWeight = 0;  // the fallback's weight when its score was 0
    bool operator==(const PieceState&) const = default;
};

struct SeatState {
    std::array<PieceState, kPiecesPerSeat> pieces{};
    bool isActive = true;  // takes part in the match
    bool isAI = true;
    bool extraMove = false;
    bool playerCanMove = true;
    std::int8_t PiecesInBase = 4;
    std::int8_t PiecesInLastPoint = 0;
    std::int8_t rollCounter = 0;  // a human's turns running with every piece in the base
    std::int8_t undoCounter = 2;
    bool operator==(const SeatState&) const = default;
};

class Position {
  public:
    // Modes: 0 Quick, 1 Classic, 2 Master.
    static constexpr int kQuick = 0, kClassic = 1, kMaster = 2;

    // A match set up as the game sets one up: seats 0..3 with `players` in play (three leave out
    // seat 1, two leave out seats 1 and 3), the mode's pieces on the start squares.
    static Position setUp(int mode, int players);

    std::array<SeatState, kSeats> seats{};
    std::array<Square, kSquareCount> squares{};
    std::int8_t GameMode = kClassic;
    std::int8_t PlayerCount = 4;
    std::int8_t currentPlayerIndex = 0;
    std::int8_t rolledDice = 0;
    std::int8_t specialDiceCounter = 0;  // special rolls (6, and 1 in Classic) running
    bool GameEnd = false;
    std::int8_t winner = -1;

    SeatState& seat(int s) { return seats[static_cast<std::size_t>(s)]; }
    const SeatState& seat(int s) const { return seats[static_cast<std::size_t>(s)]; }
    PieceState& piece(int s, int k) { return seat(s).pieces[static_cast<std::size_t>(k)]; }
    const PieceState& piece(int s, int k) const {
        return seat(s).pieces[static_cast<std::size_t>(k)];
    }
    SeatState& current() { return seat(currentPlayerIndex); }
    const SeatState& current() const { return seat(currentPlayerIndex); }
    Square& square(int id) { return squares[static_cast<std::size_t>(id)]; }
    const Square& square(int id) const { return squares[static_cast<std::size_t>(id)]; }
    // The square at index `index` of `seat`'s path.
    const Square& squareOnPath(int seat, int index) const { return square(squareAt(seat, index)); }
    // Classic leaves the base with a 1 too, and a 1 is a special roll there.
    bool onesCount() const { return GameMode == kClassic; }

    // Puts a piece on a square as its last occupant (taking it off the square it was on) and
    // sets its index. Square ids follow from the seat's path.
    void put(int s, int k, int index) {
        PieceState& pc = piece(s, k);
        // A piece not yet placed stands nowhere; its index is 0 until then.
        const int from = squareAt(s, pc.currentLocationIndex);
        const int to = squareAt(s, index);
        pc.currentLocationIndex = static_cast<std::int8_t>(index);
        const Square& there = square(from);
        // Put again where it stands last (a walk's arrival): nothing changes.
        if (from == to && there.count > 0 && there[there.count - 1] == pieceOccupant(s, k)) return;
        move(s, k, from, to);
    }
    // Lays out one square the way the rules read it afterwards: badges dropped, and with three
    // or more pieces the pieces grouped by seat and one badge per seat present.
    void restack(int id) {
        if (square(id).needsRestack()) regroup(id);
    }
    // Restacks the square at `index` of `seat`'s path; an index off the path does nothing.
    void restackOnPath(int seat, int index) {
        if (index >= 0 && index < kPathLength) restack(squareAt(seat, index));
    }

    // Sets of loop squares kept by `put` and `restack` for the rules' quick reads.
    struct LoopSets {
        std::array<LoopSet, kSeats> pieces{};  // squares holding a piece of seat s
        LoopSet occupied = 0;                  // squares holding any occupant
        LoopSet crowded = 0;                   // squares holding two or more occupants
        bool operator==(const LoopSets&) const = default;
    };
    const LoopSets& loopSets() const { return loop_; }
    // The sets as the squares give them; call `recount` after writing squares directly.
    LoopSets countLoopSets() const;
    void recount();
    // Whether a restack may change some square: false when none would (kept by `put`,
    // `restack` and `recount`).
    bool anyUntidy() const { return (untidy_.ids[0] | untidy_.ids[1]) != 0; }

    bool operator==(const Position&) const = default;

  private:
    // Takes piece `k` of seat `s` off square `from` and adds it last to square `to`.
    void move(int s, int k, int from, int to);
    void regroup(int id);
    // Note a loop square's change in the kept sets: its count and the pieces of `seat` there.
    void noteCount(int id);
    void noteSeat(int id, int seat);
    void noteUntidy(int id) {
        if (square(id).needsRestack())
            untidy_.ids[static_cast<std::size_t>(id >> 6)] |= std::uint64_t{1} << (id & 63);
    }

    LoopSets loop_;
    // Every square whose needsRestack holds is among these; which others are follows from the
    // moves made, so two equal positions may differ here.
    struct Untidy {
        std::array<std::uint64_t, 2> ids{};
        bool operator==(const Untidy&) const { return true; }
    };
    Untidy untidy_;
};

}  // namespace core
