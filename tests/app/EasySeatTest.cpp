// The easy seat over many seeded matches: weaker than the Standard strategy in every mode, and
// still ahead of a seat that moves at random where a plain race decides (Quick and Classic).
#include <gtest/gtest.h>

#include "app/Simulation.h"

namespace {

int seatZeroWins(int mode, app::SeatPolicy seatZero, app::SeatPolicy others) {
    app::SimOptions o;
    o.mode = mode;
    o.players = 4;
    o.matches = 2000;
    o.seed = 24;
    o.seats = {seatZero, others, others, others};
    return app::runSimulation(o, nullptr).wins[0];
}

TEST(EasySeat, WinsFewerMatchesThanTheStandardStrategyInEveryMode) {
    using P = app::SeatPolicy;
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const int easy = seatZeroWins(mode, P::Easy, P::Strategy);
        const int standard = seatZeroWins(mode, P::Strategy, P::Strategy);
        // Out of 2000: Standard wins about a quarter against its own kind, Easy at most 16 %.
        EXPECT_LT(easy, 2000 * 20 / 100) << "easy " << easy << ", standard " << standard;
        EXPECT_LT(easy + 150, standard) << "easy " << easy << ", standard " << standard;
        EXPECT_LT(seatZeroWins(mode, P::Easy, P::Random),
                  seatZeroWins(mode, P::Strategy, P::Random));
    }
    EXPECT_GT(seatZeroWins(0, P::Easy, P::Random), 2000 / 2) << "a beginner still races";
}

}  // namespace
