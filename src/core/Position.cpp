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
    const LoopSet bit = loopBit(id);
    loop_.occupied = sq.count > 0 ? loop_.occupied | bit : loop_.occupied & ~bit;
    loop_.crowded = sq.count >= 2 ? loop_.crowded | bit : loop_.crowded & ~bit;
}

// A piece of `seat` was taken off: bits can only go.
void Position::noteTaken(int id, int seat) {
    if (id >= kLoopSquares) return;
    const Square& sq = square(id);
    const LoopSet keep = ~loopBit(id);
    if (sq.perSeat[static_cast<std::size_t>(seat)] == 0)
        loop_.pieces[static_cast<std::size_t>(seat)] &= keep;
    if (sq.count < 2) loop_.crowded &= keep;
    if (sq.count == 0) loop_.occupied &= keep;
}

// A piece of `seat` was added: bits can only come.
void Position::noteAdded(int id, int seat) {
    if (id >= kLoopSquares) return;
    const Square& sq = square(id);
    const LoopSet bit = loopBit(id);
    if (sq.perSeat[static_cast<std::size_t>(seat)] > 0)
        loop_.pieces[static_cast<std::size_t>(seat)] |= bit;
    if (sq.count > 0) loop_.occupied |= bit;
    if (sq.count >= 2) loop_.crowded |= bit;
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

void Position::put(int s, int k, int index) {
    PieceState& pc = piece(s, k);
    const Occupant o = pieceOccupant(s, k);
    // A piece not yet placed stands nowhere; its index is 0 until then.
    const int from = squareAt(s, pc.currentLocationIndex);
    const int to = squareAt(s, index);
    pc.currentLocationIndex = static_cast<std::int8_t>(index);
    Square& there = square(from);
    // Put again where it stands last (a walk's arrival): nothing changes.
    if (from == to && there.count > 0 && there[there.count - 1] == o) return;
    there.remove(o);
    noteTaken(from, s);
    square(to).add(o);
    noteAdded(to, s);
}

StackLayout stackLayout(const std::int8_t* seats, int n) {
    StackLayout layout;
    n = n < 0 ? 0 : n > kSeats * kPiecesPerSeat ? kSeats * kPiecesPerSeat : n;
    for (int s = 0; s < kSeats; ++s)
        for (int i = 0; i < n; ++i)
            if (seats[i] == s) {
                layout.order[static_cast<std::size_t>(layout.count++)] =
                    static_cast<std::int8_t>(i);
                ++layout.perSeat[static_cast<std::size_t>(s)];
            }
    return layout;
}

// The layout of `stackLayout`, placed by the counts the square keeps: each seat's pieces start
// after those of the seats before it.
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
    noteCount(id);
}

void Position::restackOnPath(int s, int index) {
    if (index < 0 || index >= kPathLength) return;
    restack(squareAt(s, index));
}

}  // namespace core
