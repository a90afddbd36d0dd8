/*
 * Audits a position without changing it, gathering mismatches as sentences instead of stopping at
 * the first. One pass goes from the active seats' pieces to the squares their indexes name and to
 * the seats' counters; a second goes from the squares back to the pieces, which finds copies the
 * first pass can't see.
 */
#include "core/Invariants.h"

namespace core {

std::vector<std::string> checkPosition(const Position& p) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    std::array<int, kSquareCount> seen{};
    for (int s = 0; s < kSeats; ++s) {
        const SeatState& seat = p.seat(s);
        if (!seat.isActive) continue;
        const std::string who = "seat " + std::to_string(s);
        int inBase = 0, finished = 0;
        for (int k = 0; k < kPiecesPerSeat; ++k) {
            const PieceState& pc = p.piece(s, k);
            const int i = pc.currentLocationIndex;
            const std::string piece = who + " piece " + std::to_string(k);
            if (i < 0 || i > kFinishIndex) {
                fault(piece + " index " + std::to_string(i));
                // An index out of range must not reach squareAt, and the piece joins neither
                // tally: one such index in a seat with PiecesInBase 4 and its other three in the
                // base also reports "4 but 3".
                continue;
            }
            if (i < kStartIndex && i != pc.startingPositionIndex)
                fault(piece + " in a base slot not its own");
            inBase += i < kStartIndex;
            finished += i == kFinishIndex;
            const int id = squareAt(s, i);
            const Square& sq = p.square(id);
            int found = 0;
            for (int j = 0; j < sq.count; ++j)
                found += sq[j] == pieceOccupant(s, k);
            if (found != 1) fault(piece + " is not on the square of index " + std::to_string(i));
        }
        if (inBase != seat.PiecesInBase)
            fault(who + " PiecesInBase " + std::to_string(seat.PiecesInBase) + " but " +
                  std::to_string(inBase));
        if (finished != seat.PiecesInLastPoint)
            fault(who + " PiecesInLastPoint " + std::to_string(seat.PiecesInLastPoint) + " but " +
                  std::to_string(finished));
    }
    for (int id = 0; id < kSquareCount; ++id) {
        const Square& sq = p.square(id);
        int pieces = 0, badges = 0;
        for (int j = 0; j < sq.count; ++j) {
            if (isBadge(sq[j])) {
                ++badges;
                continue;
            }
            // The tally runs on across squares, so a stale copy on a square the piece's index
            // doesn't name is found here.
            ++pieces;
            if (++seen[static_cast<std::size_t>(sq[j])] > 1)
                fault("piece " + std::to_string(seatOf(sq[j])) + "." +
                      std::to_string(pieceOf(sq[j])) + " stands on two squares");
        }
        // One-way check: three pieces without badges pass.
        if (badges > 0 && pieces < 3)
            fault("square " + squareName(id) + " has a badge over " + std::to_string(pieces) +
                  " pieces");
    }
    return faults;
}

}  // namespace core
