// Which seats play for a number of players: one answer, which the position's setup follows.
#include <gtest/gtest.h>

#include "core/MatchSetup.h"

namespace {

TEST(SeatLayout, SeatsOneAndThreeSitOutInThatOrder) {
    struct Case {
        int players;
        std::array<bool, core::kSeats> inPlay;
    };
    const Case cases[] = {
        {4, {true, true, true, true}},
        {3, {true, false, true, true}},
        {2, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        const core::Position p = core::Position::setUp(core::Position::kMaster, c.players);
        for (int s = 0; s < core::kSeats; ++s) {
            EXPECT_EQ(core::seatInPlay(c.players, s), c.inPlay[static_cast<std::size_t>(s)])
                << c.players << " players, seat " << s;
            EXPECT_EQ(p.seat(s).isActive, c.inPlay[static_cast<std::size_t>(s)])
                << c.players << " players, seat " << s;
        }
    }
}

}  // namespace
