#pragma once
// What a win against the computer earns, and the coins the computer seats are shown with: pure
// functions of the match, so the window, a replay and a test all count the same.
#include <cstdint>

#include "core/Position.h"

namespace core {

// 57 for each seat still in play, less the path indexes of their pieces on the board (the base
// counts 0, the finish 60). The winner is out of play by the time the points are counted.
int movesLeft(const Position& p);

struct WinPoints {
    int moves = 0;        // 400, the board term and the time term
    int modeBonus = 0;    // Quick 100, Classic 250, Master 500
    int streakBonus = 0;  // 100 a win in the row from the second, 1100 past ten
    int total = 0;        // not clamped: a far-advanced board or a long match can make it small
};

// `streak` is the wins in a row counting this one; `elapsedSeconds` since the match was set up.
WinPoints winPoints(int mode, int movesLeft, int elapsedSeconds, int streak);

// A computer seat's shown balance: `factor` twentieths of the player's, held to 32 bits.
std::int32_t computerCoins(int factor, std::int32_t balance);

}  // namespace core
