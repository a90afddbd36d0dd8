// The expert seat on hand-made positions: it takes the capture, the win and the safe square a
// plain reading of the position calls for, and the race table it values leaves by holds the
// turns that can be worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "ai/Expert.h"
#include "ai/RaceTable.h"
#include "core/Computer.h"

namespace {

struct Placement {
    int seat, piece, index;
};

struct ChoiceCase {
    const char* name;
    int mode;
    int players;
    std::vector<Placement> pieces;  // moved from where the mode sets them up
    int finished;                   // seat 0's pieces already home
    int roll;
    int expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

core::Position positionOf(const ChoiceCase& c) {
    core::Position p = core::Position::setUp(c.mode, c.players);
    for (const Placement& pl : c.pieces) {
        const bool wasInBase = p.piece(pl.seat, pl.piece).currentLocationIndex < core::kStartIndex;
        p.put(pl.seat, pl.piece, pl.index);
        p.seat(pl.seat).PiecesInBase = static_cast<std::int8_t>(
            p.seat(pl.seat).PiecesInBase - (wasInBase && pl.index >= core::kStartIndex ? 1 : 0));
    }
    p.seat(0).PiecesInLastPoint = static_cast<std::int8_t>(c.finished);
    p.currentPlayerIndex = 0;
    p.rolledDice = static_cast<std::int8_t>(c.roll);
    return p;
}

class ExpertChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ExpertChoice, TakesTheMoveThePositionCallsFor) {
    const ChoiceCase& c = GetParam();
    core::Position p = positionOf(c);
    const core::SmallList candidates = core::findCandidates(p);
    ASSERT_GE(candidates.size(), 2) << "a choice to make";
    const core::Position before = p;
    EXPECT_EQ(core::chooseExpert(p, candidates), c.expected);
    EXPECT_EQ(p, before) << "the search works on copies";
}

// Two seats in play are 0 and 2; seat 0's index 13 is seat 2's index 39 (the same loop square).
INSTANTIATE_TEST_SUITE_P(
    Positions, ExpertChoice,
    ::testing::Values(
        ChoiceCase{
            "capture", core::Position::kMaster, 2, {{0, 0, 10}, {0, 1, 20}, {2, 0, 39}}, 0, 3, 0},
        ChoiceCase{"winning finish",
                   core::Position::kClassic,
                   2,
                   {{0, 0, 60}, {0, 1, 57}, {0, 2, 30}},
                   1,
                   3,
                   1},
        ChoiceCase{"away from a hunter onto a safe square",
                   core::Position::kMaster,
                   2,
                   {{0, 0, 15}, {0, 1, 30}, {2, 0, 39}},
                   0,
                   2,
                   0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A threat between two pieces weighs for whoever rolls next: the hunter takes the hit it rolls,
// the hunted may still get away.
TEST(ExpertValue, AThreatFavoursTheSeatToRollNext) {
    struct Case {
        const char* name;
        std::vector<Placement> pieces;
    };
    // Seat 0's index 13 is seat 2's index 39.
    const std::vector<Case> cases = {
        {"seat 0 hunts", {{0, 0, 10}, {2, 0, 39}}},
        {"seat 0 is hunted", {{0, 0, 13}, {2, 0, 37}}},
    };
    for (const Case& c : cases) {
        const core::Position p =
            positionOf({c.name, core::Position::kMaster, 2, c.pieces, 0, 3, 0});
        core::Position theirs = p;
        theirs.currentPlayerIndex = 2;
        EXPECT_GT(core::expertValue(p, 0), core::expertValue(theirs, 0)) << c.name;
        EXPECT_GT(core::expertValue(theirs, 2), core::expertValue(p, 2)) << c.name;
    }
}

TEST(RaceTable, HoldsTheTurnsWorkedOutByHand) {
    const core::RaceTable& master = core::RaceTable::of(core::Position::kMaster);
    constexpr int kBase = core::RaceTable::kInBase;
    EXPECT_EQ(master.turns({0, 0, 0, 0}), 0.0f);
    // The last piece one step away needs a 1: five turns on average go by without one.
    EXPECT_NEAR(master.turns({0, 0, 1, 0}), 5.0, 1e-5);
    // Leaving the base costs: a piece in it needs more than the same piece on its start square.
    EXPECT_GT(master.turns({0, 0, 0, kBase}), master.turns({0, 0, 0, 56}));
    EXPECT_GT(master.turns({kBase, kBase, kBase, kBase}), master.turns({kBase, kBase, kBase, 56}));
    // Quick is won by the first piece home, Classic by the second.
    EXPECT_EQ(core::RaceTable::of(core::Position::kQuick).turns({0, 40, 50, kBase}), 0.0f);
    const core::RaceTable& classic = core::RaceTable::of(core::Position::kClassic);
    EXPECT_EQ(classic.turns({0, 0, 50, kBase}), 0.0f);
    EXPECT_GT(classic.turns({0, 3, 50, kBase}), 0.0f);
    // The order of the pieces does not matter.
    EXPECT_EQ(classic.turns({3, 0, kBase, 50}), classic.turns({0, 3, 50, kBase}));
}

}  // namespace
