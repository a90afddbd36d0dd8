// The dice: values banned because they would land on crowded squares, the third special roll,
// the forced six for a human stuck in the base, and rewarded rolls.
#include <algorithm>
#include <string>
#include <vector>

#include "MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Squares to crowd, on seat 0's path, and how.
enum class Crowd { OtherPair, OwnPair, MixedOnSafe };
struct CrowdAt {
    int index;
    Crowd how;
};
struct LimiterCase {
    const char* name;
    int mode;
    std::vector<int> own;  // indexes of seat 0's pieces 0.. (the rest stay in the base)
    std::vector<CrowdAt> crowded;
    int special;  // the special-roll counter before the roll
    std::vector<int> banned;
    std::vector<int> rewardedBanned;
};

class Limiter : public MatchFixture, public ::testing::WithParamInterface<LimiterCase> {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        startLocal(GetParam().mode, 4);
        clearBoard();
    }
};

TEST_P(Limiter, BansValuesEndingOnCrowdedLoopSquares) {
    const LimiterCase& c = GetParam();
    int k = 0;
    for (int index : c.own)
        moveTo(piece(0, k++), index);
    std::vector<int> used(4, 0);
    auto next = [&](int s) -> board::Piece& {
        return piece(s, used[static_cast<std::size_t>(s)]++);
    };
    for (const CrowdAt& at : c.crowded) {
        switch (at.how) {
            case Crowd::OtherPair:
                moveOnto(next(1), 0, at.index), moveOnto(next(1), 0, at.index);
                break;
            case Crowd::OwnPair:
                moveTo(piece(0, k++), at.index), moveTo(piece(0, k++), at.index);
                break;
            case Crowd::MixedOnSafe:
                moveOnto(next(2), 0, at.index), moveOnto(next(3), 0, at.index);
                break;
        }
    }
    relayout();
    gm().specialDiceCounter = c.special;
    gm().PlayerDiceRollLimiter();
    EXPECT_EQ(sorted(gm().bannedDices), c.banned);
    gm().rewardedDiceRollLimiter();
    EXPECT_EQ(sorted(gm().bannedDices), c.rewardedBanned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Limiter,
    ::testing::Values(
        LimiterCase{"FiftyWithCrowdedFiftyOneAndFiftyThree",
                    2,
                    {50},
                    {{51, Crowd::MixedOnSafe}, {53, Crowd::OtherPair}},
                    0,
                    {1, 3},
                    {3}},
        LimiterCase{"OwnPairAheadIsCrowdedToo", 2, {20}, {{24, Crowd::OwnPair}}, 0, {4}, {4}},
        LimiterCase{"SafeSquareSparedOnlyByTheRewardedChooser",
                    2,
                    {9},
                    {{12, Crowd::OtherPair}},
                    0,
                    {3},
                    {}},
        LimiterCase{"HomeColumnNeverExamined", 2, {52}, {{55, Crowd::OwnPair}}, 0, {}, {}},
        LimiterCase{"FiftyFourStillExamined", 2, {52}, {{54, Crowd::OtherPair}}, 0, {2}, {2}},
        LimiterCase{"BaseBansNothing", 2, {}, {{4, Crowd::OtherPair}}, 0, {}, {}},
        LimiterCase{"TwoPiecesEachBan",
                    2,
                    {20, 30},
                    {{22, Crowd::OtherPair}, {33, Crowd::OtherPair}},
                    0,
                    {2, 3},
                    {2, 3}},
        LimiterCase{"TwoSpecialsQuickBanSix", 0, {}, {}, 2, {6}, {}},
        LimiterCase{"TwoSpecialsMasterBanSix", 2, {}, {}, 2, {6}, {}},
        LimiterCase{"TwoSpecialsClassicBanOneAndSix", 1, {}, {}, 2, {1, 6}, {}},
        LimiterCase{"OneSpecialBansNothing", 1, {}, {}, 1, {}, {}},
        LimiterCase{"ThreeSpecialsBanNothing", 0, {}, {}, 3, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class Draw : public MatchFixture {
  protected:
    // Seat 0's piece 0 on 20 and the squares 21.. crowded by pairs of seats 1..3.
    void crowdAhead(int squares) {
        startLocal(2, 4);
        moveTo(piece(0, 0), 20);
        int used = 0;
        for (int i = 1; i <= squares; ++i)
            for (int j = 0; j < 2; ++j, ++used)
                moveOnto(piece(1 + used / 4, used % 4), 0, 20 + i);
        relayout();
    }
};

TEST_F(Draw, OnlyTheValueLeftIsDrawn) {
    crowdAhead(5);
    ASSERT_TRUE(pressDice());
    EXPECT_EQ(sorted(gm().bannedDices), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(gm().rolledDice, 6);
}

TEST_F(Draw, WithEveryValueBannedTheDrawIsFreeAndAfterTwoSpecialsExcludesSix) {
    crowdAhead(6);
    ASSERT_TRUE(pressDice());
    EXPECT_EQ(gm().bannedDices.size(), 6u);
    EXPECT_GE(gm().rolledDice, 1);
    EXPECT_LE(gm().rolledDice, 6);
    for (std::uint64_t s = 1; s <= 20; ++s) {
        makeGame(s);
        crowdAhead(6);
        gm().specialDiceCounter = 2;
        ASSERT_TRUE(pressDice());
        EXPECT_LE(gm().rolledDice, 5) << "seed " << s;
        EXPECT_EQ(gm().specialDiceCounter, 0) << "the fallback resets the counter";
    }
}

// Two special rolls of one turn, counted by the turn cycle; the third roll may not be special.
struct SpecialCase {
    const char* name;
    int mode;
    int first, second;
    std::vector<int> excluded;
};
class ThirdSpecial : public MatchFixture, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(ThirdSpecial, IsExcludedFromTheNextOrdinaryRollButNotFromARewardedOne) {
    const SpecialCase& c = GetParam();
    startLocal(c.mode, 2);
    clearBoard();
    moveTo(piece(0, 0), 10);
    relayout();
    for (int v : {c.first, c.second}) {
        gm().rolledDice = v;
        gm().GameLogic();
        ASSERT_EQ(gm().currentPlayerIndex, 0);
    }
    EXPECT_EQ(gm().specialDiceCounter, 2);
    for (std::uint64_t attempt = 0; attempt < 12; ++attempt) {
        gm().PlayerDiceRollLimiter();
        EXPECT_EQ(sorted(gm().bannedDices), c.excluded);
        gm().DiceAnimation();
        EXPECT_EQ(std::count(c.excluded.begin(), c.excluded.end(), gm().rolledDice), 0);
        ASSERT_TRUE(runUntil([&] { return gm().isDiceRolled; }));
        gm().StopAllCoroutines();  // keep the choosing from starting: only the draws matter
        gm().isDiceRolled = false;
    }
    roll(6);
    EXPECT_EQ(gm().rolledDice, 6) << "a rewarded roll is not restricted";
}

INSTANTIATE_TEST_SUITE_P(Cases, ThirdSpecial,
                         ::testing::Values(SpecialCase{"QuickSixSix", 0, 6, 6, {6}},
                                           SpecialCase{"MasterSixSix", 2, 6, 6, {6}},
                                           SpecialCase{"ClassicOneSix", 1, 1, 6, {1, 6}},
                                           SpecialCase{"ClassicOneOne", 1, 1, 1, {1, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stuck turn: no piece can move with the roll. Counted only against the computer, only while
// all four pieces are in the base.
struct StuckCase {
    const char* name;
    bool againstComputer;
    bool pieceOut;  // one piece stands on 58, which a 3 cannot move
    int counted;
};
class ForcedSix : public MatchFixture, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(ForcedSix, FollowsThreeStuckTurnsInTheBase) {
    const StuckCase& c = GetParam();
    if (c.againstComputer)
        startAI(2, 2);
    else
        startLocal(2, 2);
    if (c.pieceOut) moveTo(piece(0, 0), 58);
    for (int turn = 0; turn < 3; ++turn) {
        roll(3);
        ASSERT_TRUE(runToHandOver());
        // The other seat plays (a local one by presses) until seat 0 may roll again.
        while (!(gm().currentPlayerIndex == 0 && diceEnabled())) {
            ASSERT_TRUE(waitForHuman());
            if (gm().currentPlayerIndex == 0 && diceEnabled()) break;
            if (diceEnabled())
                pressDice();
            else if (!tappable().empty())
                tap(*tappable().front());
            engine().step();
        }
    }
    EXPECT_EQ(seat(0).rollCounter, c.counted);
    gm().specialDiceCounter = 2;  // a six would be banned otherwise
    ASSERT_TRUE(pressDice());
    if (c.counted == 3) {
        EXPECT_EQ(gm().rolledDice, 6) << "the forced six overrides every ban";
        EXPECT_EQ(seat(0).rollCounter, 0);
    } else {
        EXPECT_NE(gm().rolledDice, 6);
        EXPECT_EQ(seat(0).rollCounter, c.counted);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedSix,
                         ::testing::Values(StuckCase{"AgainstTheComputer", true, false, 3},
                                           StuckCase{"LocalGame", false, false, 0},
                                           StuckCase{"APieceOutOfTheBase", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
