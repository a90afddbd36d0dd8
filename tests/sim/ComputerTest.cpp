// The quick reads the rules and the computer make from the kept sets of loop squares agree with
// the squares themselves, read one by one, in every position of played matches; so does the
// tidy that skips the squares no restack would change.
#include <gtest/gtest.h>

#include "core/Computer.h"
#include "core/Rules.h"
#include "sim/ComputerMatch.h"

namespace {

using core::Position;

// The six squares behind `position`, read through holdsThreat one by one.
bool threatenedBehind(const Position& p, int seat, int position, int current) {
    bool any = false;
    for (int n = 1; n <= 6; ++n)
        any |= core::holdsThreat(p, seat, position - n, current);
    return any;
}

// Values that bring a piece of the seat on turn onto a square of two or more occupants, square
// by square in the order the limiter finds them.
core::SmallList crowdedValues(const Position& p, bool spareSafe) {
    core::SmallList banned;
    const int s = p.currentPlayerIndex;
    if (!p.current().isActive) return banned;
    for (const core::PieceState& pc : p.current().pieces)
        for (int v = 1; v <= 6; ++v) {
            const int t = pc.currentLocationIndex + v;
            if (pc.currentLocationIndex < core::kStartIndex || t > core::kLastLoopIndex) continue;
            if (spareSafe && core::isSafeIndex(t)) continue;
            if (p.squareOnPath(s, t).count >= 2) banned.addOnce(v);
        }
    return banned;
}

std::vector<int> items(const core::SmallList& l) {
    return {l.items.begin(), l.items.begin() + l.count};
}

// The position says a restack may change something whenever one would; and the tidy that
// notes nothing lays the squares out as the one that notes every square it restacks. Returns
// whether a restack would change a square.
bool expectTidiesAgree(const Position& p) {
    bool untidy = false;
    for (const core::Square& sq : p.squares)
        untidy |= sq.needsRestack();
    if (untidy) {
        EXPECT_TRUE(p.anyUntidy());
    }
    Position quiet = p;
    core::tidyAfterAction(quiet, nullptr);
    Position noted = p;
    core::tidyAfterAction(noted);
    EXPECT_EQ(quiet, noted);
    return untidy;
}

// Every seat's every piece with every value, and the seat on turn's limiter, after each roll.
class Reader : public core::MatchWatcher {
  public:
    void rolled(const Position& p, const core::SmallList& banned, int specialBefore, int) override {
        ++positions;
        EXPECT_EQ(p.loopSets(), p.countLoopSets());
        core::SmallList expected = crowdedValues(p, false);
        if (specialBefore == 2) {
            if (p.GameMode == Position::kClassic) expected.addOnce(1);
            expected.addOnce(6);
        }
        EXPECT_EQ(items(banned), items(expected));
        EXPECT_EQ(items(core::rewardedBannedValues(p)), items(crowdedValues(p, true)));
        crowdedSeen += p.loopSets().crowded != 0;
        for (int seat = 0; seat < core::kSeats; ++seat)
            for (int k = 0; k < core::kPiecesPerSeat; ++k)
                for (int dice = 1; dice <= 6; ++dice) {
                    Position q = p;
                    core::PieceState& pc = q.piece(seat, k);
                    if (pc.currentLocationIndex < core::kStartIndex) continue;
                    pc.isTargetBefore = pc.isTargetAfter = false;
                    core::analyseThreats(q, seat, k, dice);
                    const int c = pc.currentLocationIndex;
                    const int current = p.currentPlayerIndex;
                    ASSERT_EQ(pc.isTargetBefore, threatenedBehind(p, seat, c, current))
                        << "seat " << seat << " at " << c;
                    ASSERT_EQ(pc.isTargetAfter, threatenedBehind(p, seat, c + dice, current))
                        << "seat " << seat << " at " << c << " with " << dice;
                    threatsSeen += pc.isTargetBefore;
                }
    }
    void handedOver(const Position& p) override { EXPECT_EQ(p.loopSets(), p.countLoopSets()); }
    // After the move and before the tidy: the squares it changed are still to be laid out.
    void moved(const Position& p, int, const core::MoveResult&) override {
        untidySeen += expectTidiesAgree(p);
    }
    int positions = 0, crowdedSeen = 0, threatsSeen = 0, untidySeen = 0;
};

TEST(Computer, KeptSetsReadAsTheSquaresDo) {
    for (int mode = 0; mode < 3; ++mode)
        for (int players = 2; players <= 4; ++players) {
            Reader reader;
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                core::ComputerMatch match;
                core::MatchTime time;
                core::MatchSetup setup;
                setup.mode = mode;
                setup.players = players;
                setup.seed = 100 * seed + static_cast<std::uint64_t>(10 * mode + players);
                setup.randomChoice = {false, true, false, true};
                match.play(setup, time, &reader);
            }
            EXPECT_GT(reader.positions, 200);
            EXPECT_GT(reader.crowdedSeen, 0) << "mode " << mode << ", " << players << " players";
            EXPECT_GT(reader.threatsSeen, 0) << "mode " << mode << ", " << players << " players";
            EXPECT_GT(reader.untidySeen, 0) << "mode " << mode << ", " << players << " players";
        }
}

}  // namespace
