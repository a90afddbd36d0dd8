#include "MatchFixture.h"

namespace testing_match {
namespace {

using LocalMatch = MatchFixture;

struct MatchCase {
    int mode;
    int players;
};

class LocalMatchToEnd : public MatchFixture, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(LocalMatchToEnd, PlaysThroughPressesOnlyAndEndsForTheWinningSeat) {
    const auto [mode, players] = GetParam();
    int endedFor = -1;
    gm().onMatchEnded = [&](int s) { endedFor = s; };
    startLocal(mode, players);
    ASSERT_TRUE(playToEnd(firstChoice));
    ASSERT_GE(endedFor, 0);
    ASSERT_TRUE(atEnd.has_value());
    static constexpr int kNeeded[3] = {1, 2, 4};
    EXPECT_EQ(atEnd->finished.at(static_cast<std::size_t>(endedFor)), kNeeded[mode]);
    EXPECT_THAT(atEnd->faults, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndSeatCount, LocalMatchToEnd,
                         ::testing::Values(MatchCase{0, 2}, MatchCase{0, 3}, MatchCase{0, 4},
                                           MatchCase{1, 2}, MatchCase{1, 3}, MatchCase{1, 4},
                                           MatchCase{2, 2}, MatchCase{2, 3}, MatchCase{2, 4}));

}  // namespace
}  // namespace testing_match
