#include "core/Points.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

int movesLeft(const Position& p) {
    int seats = 0, sum = 0;
    for (const SeatState& seat : p.seats) {
        if (!seat.isActive) continue;
        ++seats;
        for (const PieceState& piece : seat.pieces)
            if (piece.currentLocationIndex >= 4) sum += piece.currentLocationIndex;
    }
    return 57 * seats - sum;
}

WinPoints winPoints(int mode, int movesLeft, int elapsedSeconds, int streak) {
    WinPoints w;
    // 20 a whole minute, at most 400.
    w.moves = 400 + movesLeft + std::max(-400, -20 * (elapsedSeconds / 60));
    w.modeBonus = mode == Position::kMaster ? 500 : mode == Position::kClassic ? 250 : 100;
    w.streakBonus = streak > 10 ? 1100 : streak >= 2 ? 100 * streak : 0;
    w.total = w.moves + w.modeBonus + w.streakBonus;
    return w;
}

std::int32_t computerCoins(int factor, std::int32_t balance) {
    // Up to 125 % of a balance near the 32-bit limit does not fit: the limit instead.
    const double shown = std::clamp(std::trunc(factor * 0.05 * static_cast<double>(balance)),
                                    static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(shown);
}

}  // namespace core
