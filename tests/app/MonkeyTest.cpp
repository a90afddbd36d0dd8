// Random presses on everything, for a while of virtual time: no crash, no broken invariant, no
// stalled match. Seeds that once found a fault stay here.
#include <gtest/gtest.h>

#include "app/Monkey.h"

namespace {

class Monkey : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Monkey, PressesEverythingWithoutBreakingTheGame) {
    app::MonkeyOptions o;
    o.seed = GetParam();
    o.virtualHours = 2.0;
    const auto report = app::runMonkey(o);
    for (auto& f : report.faults)
        ADD_FAILURE() << "seed " << o.seed << ": " << f;
    EXPECT_GT(report.actions, 1000u);
    EXPECT_GT(report.rolls, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
