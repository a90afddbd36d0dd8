#include "core/Rules.h"

#include <bit>

namespace core {

bool isSpecialRoll(int mode, int roll) {
    return roll == 6 || (mode == Position::kClassic && roll == 1);
}

int piecesToWin(int mode) {
    static constexpr int kNeeded[3] = {1, 2, 4};
    return kNeeded[mode < 0 ? 0 : mode > 2 ? 2 : mode];
}

namespace {
// The safe squares in a seat's view of the loop (the same for every seat): every safe index is
// on the loop, from the start on.
constexpr LoopSet kSafeView = kSafeIndexSet >> kStartIndex;
// Path indexes 4..54 in a seat's view: the square behind the start is no walk's destination.
constexpr LoopSet kWalkView = loopBit(kLastLoopIndex - kStartIndex + 1) - 1;

// Values that would bring a piece of the seat on turn on the loop onto a crowded square, in the
// order found: piece by piece, each piece's values upward.
void banCrowded(const Position& p, SmallList& banned, bool spareSafeSquares) {
    const int s = p.currentPlayerIndex;
    const SeatState& seat = p.current();
    if (!seat.isActive) return;
    LoopSet crowded = seatView(p.loopSets().crowded, s) & kWalkView;
    if (spareSafeSquares) crowded &= ~kSafeView;
    if (crowded == 0) return;
    unsigned seen = 0;
    for (const PieceState& pc : seat.pieces) {
        const int c = pc.currentLocationIndex;
        // Bit v - 1: the square v steps ahead; nothing for a piece off the loop (read without a
        // branch, the shift kept in range).
        const unsigned onLoop = (c >= kStartIndex) & (c <= kLastLoopIndex);
        const auto ahead =
            static_cast<unsigned>(crowded >> ((c - kStartIndex + 1) & 63)) & (0x3Fu * onLoop);
        for (unsigned fresh = ahead & ~seen; fresh != 0; fresh &= fresh - 1)
            banned.add(std::countr_zero(fresh) + 1);
        seen |= ahead;
    }
}
}  // namespace

SmallList bannedValues(const Position& p) {
    SmallList banned;
    banCrowded(p, banned, false);
    if (p.specialDiceCounter == 2) {
        if (p.GameMode == Position::kClassic) banned.addOnce(1);
        banned.addOnce(6);
    }
    return banned;
}

SmallList rewardedBannedValues(const Position& p) {
    SmallList banned;
    banCrowded(p, banned, true);
    return banned;
}

int drawRoll(Position& p, const SmallList& banned, Rng& rng) {
    int v;
    if (banned.size() >= 6) {
        v = rng.range(1, 7);
        if (p.specialDiceCounter == 2) {
            // The upper end is exclusive, so this gives 1 to 5. The draw above is thrown away yet
            // still advances the stream, so dropping it would change the later rolls of a seeded
            // match.
            v = rng.range(1, 6);
            p.specialDiceCounter = 0;
        }
    } else {
        // Ends because a list of fewer than six values leaves at least one free. Each rejected try
        // uses up a draw of the stream.
        do {
            v = rng.range(1, 7);
        } while (banned.contains(v));
    }
    SeatState& seat = p.current();
    // This comes after the draw, so the six holds even when it is banned, and the stream moves on
    // either way.
    if (seat.rollCounter == 3) {
        v = 6;
        seat.rollCounter = 0;
    }
    p.rolledDice = static_cast<std::int8_t>(v);
    return v;
}

bool isMoveableHuman(const Position& p, int seat, int piece, int dice) {
    const int c = p.piece(seat, piece).currentLocationIndex;
    if (c < kStartIndex) return dice == 6 || (dice == 1 && p.onesCount());
    const int t = c + dice;
    if (t > kFinishIndex) return false;
    const Square& dest = p.squareOnPath(seat, t);
    if (dest.count >= 2) {
        const bool blockade = !isBadge(dest[0]) && seatOf(dest[0]) != seat;
        if (blockade && !isSafeIndex(t)) return false;
    }
    return true;
}

bool leavesBase(const Position& p, int seat, int piece) {
    return p.piece(seat, piece).currentLocationIndex < kStartIndex &&
           (p.rolledDice == 6 || (p.rolledDice == 1 && p.onesCount()));
}

void leaveBase(Position& p, int seat, int piece) {
    SeatState& s = p.seat(seat);
    --s.PiecesInBase;
    s.pieces[static_cast<std::size_t>(piece)].pieceInJokerIndex = true;
    p.put(seat, piece, kStartIndex);
}

void walk(Position& p, int seat, int piece, int squares) {
    const int c = p.piece(seat, piece).currentLocationIndex;
    const int to = c + squares > kFinishIndex ? kFinishIndex : c + squares;
    if (to > c) p.put(seat, piece, to);
}

// Safe squares are tested first, so nothing is captured there however many share them. For a
// capture only isMoved has changed when this returns; capture and sendHome do the rest.
ArrivalResult arrive(Position& p, int seat, int piece) {
    PieceState& pc = p.piece(seat, piece);
    pc.isMoved = true;
    const int c = pc.currentLocationIndex;
    const int id = squareAt(seat, c);
    const Square& sq = p.square(id);
    bool settles = false;
    auto settle = [&] {
        p.put(seat, piece, c);
        p.restack(id);
        settles = true;
    };
    if (isSafeIndex(c)) {
        pc.pieceInJokerIndex = true;
        if (sq.count <= 1) settle();  // shared safe squares are left to the turn cycle
    } else if (c < kStartIndex) {
        settle();
    } else if (sq.count > 1) {
        bool joinsOwn = false;
        for (int k = 0; k < kPiecesPerSeat; ++k)
            joinsOwn |= k != piece && p.piece(seat, k).currentLocationIndex == c;
        // A badge first is no piece to capture: the walker just stays.
        if (!joinsOwn && !isBadge(sq[0])) return {Arrival::Capture, sq[0], false};
    } else {
        settle();
    }
    return {c == kFinishIndex ? Arrival::Finished : Arrival::Settled, 0, settles};
}

void capture(Position& p, int seat, int piece) {
    p.put(seat, piece, p.piece(seat, piece).currentLocationIndex);
    p.seat(seat).extraMove = true;
}

void sendHome(Position& p, Occupant target, int seat, int piece) {
    const int ts = seatOf(target), tk = pieceOf(target);
    p.put(ts, tk, p.piece(ts, tk).startingPositionIndex);
    ++p.seat(ts).PiecesInBase;
    const Restacks r = restacksAfter(p.piece(seat, piece).currentLocationIndex, p.rolledDice, true);
    for (int i = 0; i < r.count; ++i)
        p.restackOnPath(seat, r.index[static_cast<std::size_t>(i)]);
}

Restacks restacksAfter(int index, int rolled, bool walked) {
    Restacks r;
    r.index[0] = index;
    r.count = 1;
    // A piece at 12 after a 5 gives 12 and 7. At 3 after a 6 the origin would be -3, off the path,
    // so only 3 is left.
    if (walked && index - rolled >= 0)
        r.index[static_cast<std::size_t>(r.count++)] = index - rolled;
    return r;
}

bool finish(Position& p) {
    SeatState& s = p.current();
    ++s.PiecesInLastPoint;
    // In Classic the first piece home earns an extra move; the second wins the match and earns
    // none.
    if (s.PiecesInLastPoint < piecesToWin(p.GameMode)) {
        s.extraMove = true;
        return false;
    }
    p.GameEnd = true;
    p.winner = p.currentPlayerIndex;
    return true;
}

void tidyAfterAction(Position& p, Restacked* done) {
    p.specialDiceCounter =
        isSpecialRoll(p, p.rolledDice) ? static_cast<std::int8_t>(p.specialDiceCounter + 1) : 0;
    const int s = p.currentPlayerIndex;
    SeatState& seat = p.seat(s);
    if (!seat.isActive) return;
    if (done == nullptr && !p.anyUntidy()) {
        // No square would change: only the flags.
        for (PieceState& pc : seat.pieces)
            pc.canGoJokerIndex = pc.isMoved = false;
        return;
    }
    auto restack = [&](int index) {
        if (done != nullptr)
            done->restack(p, s, index);
        else
            p.restackOnPath(s, index);
    };
    for (PieceState& pc : seat.pieces) {
        pc.canGoJokerIndex = false;
        const Restacks r = restacksAfter(pc.currentLocationIndex, p.rolledDice, pc.isMoved);
        pc.isMoved = false;
        restack(r.index[0]);
        if (r.count > 1) restack(r.index[1]);
    }
}

RollAgain rollAgainAfter(int mode, int roll, const SeatState& seat) {
    if (!seat.isActive || !seat.playerCanMove) return RollAgain::No;
    // Tested before the extra move, so a six that also captures gives one more roll, not two;
    // decideAfterAction then clears extraMove.
    if (isSpecialRoll(mode, roll)) return RollAgain::SpecialRoll;
    return seat.extraMove ? RollAgain::ExtraMove : RollAgain::No;
}

Next decideAfterAction(Position& p) {
    if (p.GameEnd) return Next::Ended;
    SeatState& seat = p.current();
    if (rollAgainAfter(p.GameMode, p.rolledDice, seat) != RollAgain::No) {
        seat.extraMove = false;
        return Next::RollAgain;
    }
    seat.playerCanMove = true;
    p.currentPlayerIndex = static_cast<std::int8_t>((p.currentPlayerIndex + 1) % kSeats);
    return Next::HandOver;
}

}  // namespace core
