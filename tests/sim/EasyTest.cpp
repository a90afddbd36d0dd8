// The easy seat on hand-made positions: it mostly moves its most advanced piece, now and then
// the one behind it, seldom takes a capture, and gives the same move for the same board, roll
// and seed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ai/Easy.h"
#include "core/Computer.h"
#include "sim/ComputerMatch.h"

namespace {

struct Spot {
    int seat, piece, index;
};

// Seats 0 and 2 in play; seat 0's index 39 is seat 2's index 13 (the same loop square).
core::Position board(int mode, const std::vector<Spot>& spots, int roll) {
    core::Position p = core::Position::setUp(mode, 2);
    for (const Spot& s : spots) {
        if (p.piece(s.seat, s.piece).currentLocationIndex < core::kStartIndex)
            --p.seat(s.seat).PiecesInBase;
        p.put(s.seat, s.piece, s.index);
    }
    p.currentPlayerIndex = 0;
    p.rolledDice = static_cast<std::int8_t>(roll);
    return p;
}

// Its choices on one position over many seeds: how often each piece was moved.
std::map<int, int> choicesOver(const core::Position& p, int seeds) {
    core::Position reading = p;
    const core::SmallList candidates = core::findCandidates(reading);
    std::map<int, int> counts;
    for (int seed = 1; seed <= seeds; ++seed)
        ++counts[core::chooseEasy(reading, candidates, static_cast<std::uint64_t>(seed))];
    return counts;
}

TEST(Easy, MostlyMovesTheMostAdvancedPieceAndSeldomCaptures) {
    struct Case {
        const char* name;
        core::Position position;
        int usual;                      // the piece it moves most of the time
        int other;                      // the only other piece it moves
        int usualAtLeast, usualAtMost;  // of 1000 seeds
    };
    const Case cases[] = {
        {"three on the board: the front one, sometimes the next",
         board(core::Position::kMaster, {{0, 0, 10}, {0, 1, 30}, {0, 2, 20}}, 3), 1, 2, 600, 800},
        {"the front one could capture: it mostly walks another",
         board(core::Position::kMaster, {{0, 0, 36}, {0, 1, 20}, {2, 0, 13}}, 3), 1, 0, 650, 850},
        {"a six with pieces in the base: the piece on the board",
         board(core::Position::kMaster, {{0, 3, 25}}, 6), 3, 2, 600, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<int, int> counts = choicesOver(c.position, 1000);
        ASSERT_EQ(counts.size(), 2u) << "one usual move and one other";
        ASSERT_TRUE(counts.contains(c.usual) && counts.contains(c.other))
            << counts.begin()->first << " " << counts.rbegin()->first;
        EXPECT_GE(counts.at(c.usual), c.usualAtLeast);
        EXPECT_LE(counts.at(c.usual), c.usualAtMost);
        EXPECT_EQ(counts.at(c.usual) + counts.at(c.other), 1000);
    }
}

TEST(Easy, TakesACaptureWhenEveryMoveCaptures) {
    // Its only piece on the board lands on seat 2's piece; the others are in the base.
    const core::Position p = board(core::Position::kMaster, {{0, 0, 36}, {2, 0, 13}}, 3);
    EXPECT_EQ(choicesOver(p, 200), (std::map<int, int>{{0, 200}}));
}

TEST(Easy, TheSameBoardRollAndSeedGiveTheSameMove) {
    core::Position p = board(core::Position::kMaster, {{0, 0, 10}, {0, 1, 30}, {0, 2, 20}}, 3);
    const core::SmallList candidates = core::findCandidates(p);
    std::vector<int> first;
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
        first.push_back(core::chooseEasy(p, candidates, seed));
    const core::Position copy = p;
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
        EXPECT_EQ(core::chooseEasy(copy, candidates, seed), first[seed - 1]) << seed;
    EXPECT_EQ(p, copy) << "it reads the position without changing it";

    // Whole matches: the same seed plays the same match, another seed another one.
    auto play = [](std::uint64_t seed) {
        core::MatchSetup setup;
        setup.mode = core::Position::kClassic;
        setup.seed = seed;
        setup.easyChoice = {true, false, true, false};
        core::MatchTime time;
        core::ComputerMatch match;
        const core::MatchOutcome o = match.play(setup, time);
        return std::vector<int>{o.winner, o.moves, o.rolls, o.captures};
    };
    EXPECT_EQ(play(7), play(7));
    EXPECT_NE(play(7), play(8));
}

}  // namespace
