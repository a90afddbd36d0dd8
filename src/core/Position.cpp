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
    seats = badges = 0;
    for (int i = 0; i < count; ++i) {
        const Occupant x = occupants[static_cast<std::size_t>(i)];
        if (x == o) {
            o = kNoOccupant;  // only the first
            continue;
        }
        occupants[static_cast<std::size_t>(at++)] = x;
        if (isBadge(x))
            ++badges;
        else
            seats = static_cast<std::uint8_t>(seats | 1u << seatOf(x));
    }
    count = static_cast<std::uint8_t>(at);
}

void Position::put(int s, int k, int index) {
    PieceState& pc = piece(s, k);
    const Occupant o = pieceOccupant(s, k);
    // A piece not yet placed stands nowhere; its index is 0 until then.
    square(squareAt(s, pc.currentLocationIndex)).remove(o);
    pc.currentLocationIndex = static_cast<std::int8_t>(index);
    square(squareAt(s, index)).add(o);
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

void Position::restack(int id) {
    Square& sq = square(id);
    if (sq.badges == 0 && sq.count < kStackFrom) return;
    int n = 0;
    for (int i = 0; i < sq.count; ++i)
        if (!isBadge(sq[i])) sq.occupants[static_cast<std::size_t>(n++)] = sq[i];
    sq.count = static_cast<std::uint8_t>(n);
    sq.badges = 0;
    if (n < kStackFrom) return;
    std::array<std::int8_t, kSeats * kPiecesPerSeat> seats{};
    for (int i = 0; i < n; ++i)
        seats[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(seatOf(sq[i]));
    const StackLayout layout = stackLayout(seats.data(), n);
    const Square before = sq;
    sq.clear();
    for (int i = 0; i < layout.count; ++i)
        sq.add(before[layout.order[static_cast<std::size_t>(i)]]);
    for (int s = 0; s < kSeats; ++s)
        if (layout.perSeat[static_cast<std::size_t>(s)] > 0) sq.add(badgeOccupant(s));
}

void Position::restackOnPath(int s, int index) {
    if (index < 0 || index >= kPathLength) return;
    restack(squareAt(s, index));
}

}  // namespace core
