// The easy seat over many seeded matches: weaker than the Standard strategy in every mode, with
// four seats and one to one, and still ahead of a seat that moves at random where a plain race
// decides (Quick and Classic).
#include <gtest/gtest.h>

#include <string>

#include "sim/Simulation.h"

namespace {

constexpr int kMatches = 2000;

// Seat 0's wins against `others` in the other seats in play (seat 2 alone, one to one).
int seatZeroWins(int mode, int players, app::SeatPolicy seatZero, app::SeatPolicy others) {
    app::SimOptions o;
    o.mode = mode;
    o.players = players;
    o.matches = kMatches;
    o.seed = 24;
    o.seats = {seatZero, others, others, others};
    return app::runSimulation(o, nullptr).wins[0];
}

TEST(EasySeat, WinsFewerMatchesThanTheStandardStrategyInEveryMode) {
    using P = app::SeatPolicy;
    for (int players : {4, 2})
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::to_string(players) +
                         " players");
            const int easy = seatZeroWins(mode, players, P::Easy, P::Strategy);
            const int standard = seatZeroWins(mode, players, P::Strategy, P::Strategy);
            // Standard wins about its par against its own kind (a quarter, a half one to one);
            // Easy at least 5 points fewer of the matches.
            EXPECT_LT(easy + kMatches / 20, standard)
                << "easy " << easy << ", standard " << standard;
            EXPECT_LT(seatZeroWins(mode, players, P::Easy, P::Random),
                      seatZeroWins(mode, players, P::Strategy, P::Random));
        }
    EXPECT_GT(seatZeroWins(0, 4, P::Easy, P::Random), kMatches / 2) << "a beginner still races";
}

}  // namespace
