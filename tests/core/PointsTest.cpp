// The win's points and the computer seats' shown coins, as the win panel and the board show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/Points.h"

namespace {

using core::Position;

struct PointsCase {
    std::string name;
    int mode, movesLeft, elapsed, streak;
    int moves, modeBonus, streakBonus, total;
};

void PrintTo(const PointsCase& c, std::ostream* os) {
    *os << c.name;
}

class WinPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(WinPoints, AddTheBoardTheTimeTheModeAndTheStreak) {
    const PointsCase& c = GetParam();
    const core::WinPoints w = core::winPoints(c.mode, c.movesLeft, c.elapsed, c.streak);
    EXPECT_EQ(w.moves, c.moves);
    EXPECT_EQ(w.modeBonus, c.modeBonus);
    EXPECT_EQ(w.streakBonus, c.streakBonus);
    EXPECT_EQ(w.total, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinPoints,
    ::testing::Values(
        // 3:59 is three whole minutes.
        PointsCase{"QuickAfterThreeMinutes", Position::kQuick, 171, 239, 1, 511, 100, 0, 611},
        PointsCase{"ClassicStreakTwo", Position::kClassic, 100, 59, 2, 500, 250, 200, 950},
        PointsCase{"MasterStreakTen", Position::kMaster, 0, 0, 10, 400, 500, 1000, 1900},
        PointsCase{"StreakElevenAndOnAddElevenHundred", Position::kMaster, 0, 0, 11, 400, 500, 1100,
                   2000},
        PointsCase{"StreakFortyAddsTheSame", Position::kMaster, 0, 0, 40, 400, 500, 1100, 2000},
        // 25 minutes cost what 20 do.
        PointsCase{"TwentyMinutes", Position::kQuick, 0, 20 * 60, 1, 0, 100, 0, 100},
        PointsCase{"TwentyFiveMinutes", Position::kQuick, 0, 25 * 60, 1, 0, 100, 0, 100},
        // Not clamped: a board far advanced after a long match.
        PointsCase{"CanBeNegative", Position::kQuick, -600, 30 * 60, 1, -600, 100, 0, -500}),
    [](const auto& info) { return info.param.name; });

TEST(WinPoints, MovesLeftCountOnlyTheSeatsInPlayAndTheirPiecesOnTheBoard) {
    Position p = Position::setUp(Position::kQuick, 4);
    // Quick starts every piece on its start square: index 4 for all sixteen.
    EXPECT_EQ(core::movesLeft(p), 4 * 57 - 16 * 4);
    p.seat(0).isActive = false;  // the winner
    EXPECT_EQ(core::movesLeft(p), 3 * 57 - 12 * 4);

    Position master = Position::setUp(Position::kMaster, 2);  // all in their bases: count 0
    EXPECT_EQ(core::movesLeft(master), 2 * 57);
}

TEST(ComputerCoins, AreTwentiethsOfTheBalanceHeldToThirtyTwoBits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(core::computerCoins(20, 1000), 1000);
    EXPECT_EQ(core::computerCoins(15, 1001), 750);  // 750.75, truncated
    EXPECT_EQ(core::computerCoins(25, -1001), -1251);
    EXPECT_EQ(core::computerCoins(25, kMax), kMax);
    EXPECT_EQ(core::computerCoins(25, kMin), kMin);
}

}  // namespace
