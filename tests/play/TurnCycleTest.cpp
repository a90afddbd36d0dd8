// The hand-over point of a match: who rolls next, whether the roll starts by itself, and the
// special-roll counter.
#include <string>
#include <vector>

#include "MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

struct RollAgainCase {
    const char* name;
    int mode;
    int roll;
    bool extraMove;
    bool playerCanMove;
    int nextSeat;
    bool autoRolls;        // the next roll starts by itself (automatic rolling is on)
    bool rewardedEnabled;  // the rewarded-dice button accepts a press (also on a roll again)
    int specialAfter;      // the special-roll counter, from 0 (the pass over seat 1 counts too)
};

class RollAgain : public MatchFixture, public ::testing::WithParamInterface<RollAgainCase> {};

// Seat 0 of a two-seat local match has just acted; automatic rolling is on.
TEST_P(RollAgain, DecidesBetweenTheSameSeatAndTheNextByRollAndExtraMove) {
    const RollAgainCase& c = GetParam();
    startLocal(c.mode, 2);
    ui().AutoRoll = 1;
    gm().rolledDice = c.roll;
    seat(0).extraMove = c.extraMove;
    seat(0).playerCanMove = c.playerCanMove;
    gm().GameLogic();
    EXPECT_EQ(gm().currentPlayerIndex, c.nextSeat);
    EXPECT_EQ(gm().specialDiceCounter, c.specialAfter);
    EXPECT_EQ(gm().diceAdButton->button->enabled, c.rewardedEnabled);
    EXPECT_TRUE(seat(0).playerCanMove);
    if (c.nextSeat == 0) {
        EXPECT_FALSE(seat(0).extraMove) << "an extra roll is used up";
    }
    EXPECT_EQ(diceEnabled(), !c.autoRolls) << "the dice waits for a press";
    const int rolls = gm().stats.rolls;
    advance(0.1);
    EXPECT_EQ(gm().stats.rolls, rolls + (c.autoRolls ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollAgain,
    ::testing::Values(RollAgainCase{"QuickSix", 0, 6, false, true, 0, true, true, 1},
                      RollAgainCase{"QuickOne", 0, 1, false, true, 2, true, true, 0},
                      RollAgainCase{"QuickPlain", 0, 3, false, true, 2, true, true, 0},
                      RollAgainCase{"QuickExtraMove", 0, 3, true, true, 0, true, true, 0},
                      RollAgainCase{"QuickSixWithExtraMove", 0, 6, true, true, 0, true, true, 1},
                      RollAgainCase{"QuickSixCannotMove", 0, 6, false, false, 2, true, true, 2},
                      RollAgainCase{"ClassicSix", 1, 6, false, true, 0, true, true, 1},
                      RollAgainCase{"ClassicOne", 1, 1, false, true, 0, true, true, 1},
                      RollAgainCase{"ClassicPlain", 1, 4, false, true, 2, true, true, 0},
                      RollAgainCase{"ClassicExtraMoveWaitsForAPress", 1, 3, true, true, 0, false,
                                    true, 0},
                      RollAgainCase{"ClassicOneWithExtraMove", 1, 1, true, true, 0, true, true, 1},
                      RollAgainCase{"ClassicOneCannotMove", 1, 1, false, false, 2, true, true, 2},
                      RollAgainCase{"MasterSix", 2, 6, false, true, 0, true, true, 1},
                      RollAgainCase{"MasterOne", 2, 1, false, true, 2, true, true, 0},
                      RollAgainCase{"MasterExtraMove", 2, 5, true, true, 0, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SeatOrderCase {
    const char* name;
    int players;
    std::vector<int> order;  // seats holding the turn after each plain hand-over
};
class SeatOrder : public MatchFixture, public ::testing::WithParamInterface<SeatOrderCase> {};

TEST_P(SeatOrder, PassesOverSeatsThatTakeNoPart) {
    const SeatOrderCase& c = GetParam();
    startLocal(2, c.players);
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        gm().rolledDice = 3;
        gm().GameLogic();
        seen.push_back(gm().currentPlayerIndex);
    }
    EXPECT_EQ(seen, c.order);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(seat(s).pieces.empty(), !seat(s).isActive) << "seat " << s;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatOrder,
                         ::testing::Values(SeatOrderCase{"Two", 2, {2, 0, 2, 0}},
                                           SeatOrderCase{"Three", 3, {2, 3, 0, 2, 3, 0}},
                                           SeatOrderCase{"Four", 4, {1, 2, 3, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

using TurnCycle = MatchFixture;

// The counter moves once per call, also in the nested call that only passes an inactive seat.
TEST_F(TurnCycle, ASixHandedOverAcrossAnInactiveSeatCountsTwice) {
    startLocal(2, 2);
    gm().rolledDice = 6;
    seat(0).playerCanMove = false;
    gm().GameLogic();
    ASSERT_EQ(gm().currentPlayerIndex, 2);
    EXPECT_EQ(gm().specialDiceCounter, 2);
    moveTo(piece(2, 0), 20);
    gm().PlayerDiceRollLimiter();
    EXPECT_EQ(gm().bannedDices, (std::vector<int>{6}));
    ASSERT_TRUE(pressDice());
    EXPECT_NE(gm().rolledDice, 6);
}

TEST_F(TurnCycle, AHumanWithASixAndNoMoveRollsAgainAComputerLosesTheTurn) {
    startAI(0, 2);
    for (int k = 0; k < 4; ++k) {
        moveTo(piece(0, k), 56 + k);
        moveTo(piece(2, k), 56 + k);
    }
    relayout();
    roll(6);
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(gm().currentPlayerIndex, 0) << "the human rolls again";
    EXPECT_TRUE(diceEnabled());

    gm().currentPlayerIndex = 2;
    roll(6);
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(gm().currentPlayerIndex, 0) << "the computer seat passed the turn";
    EXPECT_TRUE(seat(2).playerCanMove) << "restored at the hand-over";
    EXPECT_FALSE(seat(2).extraMove);
}

TEST_F(TurnCycle, ACaptureWithASixGivesOneFurtherRollNotTwo) {
    startAI(2, 2);
    moveTo(piece(0, 0), 20);
    moveOnto(piece(2, 0), 0, 26);
    relayout();
    roll(6);
    ASSERT_TRUE(runUntil([&] { return tappable().size() == 4; }));
    tap(piece(0, 0));
    ASSERT_TRUE(runUntil([&] { return shownInBase(piece(2, 0)); }));  // and the hand-on ran
    EXPECT_EQ(gm().currentPlayerIndex, 0);
    EXPECT_FALSE(seat(0).extraMove) << "the six used the capture's roll up";
    roll(3);  // only piece 0 can move: it goes by itself
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(piece(0, 0).currentLocationIndex, 29);
    EXPECT_EQ(gm().currentPlayerIndex, 2);
}

}  // namespace
}  // namespace testing_match
