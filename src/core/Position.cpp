#include "core/Position.h"

#include "core/MatchSetup.h"

namespace core {

Position Position::setUp(int mode, int players) {
    Position p;
    p.GameMode = static_cast<std::int8_t>(mode);
    p.PlayerCount = static_cast<std::int8_t>(players);
    for (int s = 0; s < kSeats; ++s)
        p.seat(s).isActive = seatInPlay(players, s);
    for (int s = 0; s < kSeats; ++s) {
        if (!p.seat(s).isActive) continue;
        for (int k = 0; k < kPiecesPerSeat; ++k) {
            p.piece(s, k).startingPositionIndex = static_cast<std::int8_t>(k);
            p.put(s, k, k);
        }
    }
    // Quick starts with every piece out, Classic with two, Master with none.
    const int out = mode == kQuick ? 4 : mode == kClassic ? 2 : 0;
    for (int s = 0; s < kSeats && out > 0; ++s) {
        if (!p.seat(s).isActive) continue;
        for (int k = 0; k < out; ++k) {
            p.piece(s, k).pieceInJokerIndex = true;
            --p.seat(s).PiecesInBase;
            p.put(s, k, kStartIndex);
        }
        p.restackOnPath(s, kStartIndex);
    }
    return p;
}

void Square::remove(Occupant o) {
    int at = 0;
    while (at < count && occupants[static_cast<std::size_t>(at)] != o)
        ++at;
    if (at == count) return;
    for (int i = at + 1; i < count; ++i)
        occupants[static_cast<std::size_t>(i - 1)] = occupants[static_cast<std::size_t>(i)];
    --count;
    stacked = false;
    if (isBadge(o)) {
        --badges;
        return;
    }
    const int s = seatOf(o);
    if (--perSeat[static_cast<std::size_t>(s)] == 0)
        seats = static_cast<std::uint8_t>(seats & ~(1u << s));
}

void Position::noteCount(int id) {
    if (id >= kLoopSquares) return;
    const Square& sq = square(id);
    const LoopSet keep = ~loopBit(id);
    loop_.occupied = (loop_.occupied & keep) | LoopSet{sq.count > 0} << id;
    loop_.crowded = (loop_.crowded & keep) | LoopSet{sq.count >= 2} << id;
}

void Position::noteSeat(int id, int seat) {
    if (id >= kLoopSquares) return;
    LoopSet& pieces = loop_.pieces[static_cast<std::size_t>(seat)];
    pieces = (pieces & ~loopBit(id)) |
             LoopSet{square(id).perSeat[static_cast<std::size_t>(seat)] > 0} << id;
    noteCount(id);
}

Position::LoopSets Position::countLoopSets() const {
    LoopSets sets;
    for (int id = 0; id < kLoopSquares; ++id) {
        const Square& sq = square(id);
        for (int s = 0; s < kSeats; ++s)
            if (sq.perSeat[static_cast<std::size_t>(s)] > 0)
                sets.pieces[static_cast<std::size_t>(s)] |= loopBit(id);
        if (sq.count > 0) sets.occupied |= loopBit(id);
        if (sq.count >= 2) sets.crowded |= loopBit(id);
    }
    return sets;
}

void Position::recount() {
    loop_ = countLoopSets();
    untidy_ = {};
    for (int id = 0; id < kSquareCount; ++id)
        noteUntidy(id);
}

void Position::move(int s, int k, int from, int to) {
    const Occupant o = pieceOccupant(s, k);
    square(from).remove(o);
    noteSeat(from, s);
    noteUntidy(from);
    square(to).add(o);
    noteSeat(to, s);
    noteUntidy(to);
}

// The restacked layout (pieces grouped by seat in their earlier order, then a badge per seat),
// placed by the counts the square keeps: each seat's pieces start after those of the seats before
// it.
void Position::regroup(int id) {
    Square& sq = square(id);
    const int n = sq.count - sq.badges;
    std::array<Occupant, kSeats * kPiecesPerSeat> pieces{};
    if (n < kStackFrom) {
        int at = 0;
        for (int i = 0; i < sq.count; ++i)
            if (!isBadge(sq[i])) sq.occupants[static_cast<std::size_t>(at++)] = sq[i];
    } else {
        std::array<int, kSeats> next{};
        for (int s = 1; s < kSeats; ++s)
            next[static_cast<std::size_t>(s)] =
                next[static_cast<std::size_t>(s - 1)] + sq.perSeat[static_cast<std::size_t>(s - 1)];
        for (int i = 0; i < sq.count; ++i)
            if (!isBadge(sq[i]))
                pieces[static_cast<std::size_t>(next[static_cast<std::size_t>(seatOf(sq[i]))]++)] =
                    sq[i];
        for (int i = 0; i < n; ++i)
            sq.occupants[static_cast<std::size_t>(i)] = pieces[static_cast<std::size_t>(i)];
    }
    sq.count = static_cast<std::uint8_t>(n);
    sq.badges = 0;
    if (n >= kStackFrom)
        for (int s = 0; s < kSeats; ++s)
            if (sq.perSeat[static_cast<std::size_t>(s)] > 0) sq.add(badgeOccupant(s));
    sq.stacked = true;
    untidy_.ids[static_cast<std::size_t>(id >> 6)] &= ~(std::uint64_t{1} << (id & 63));
    noteCount(id);
}

}  // namespace core
