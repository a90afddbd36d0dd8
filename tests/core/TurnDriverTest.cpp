// The turn driver: its seams (where the rolls come from, who chooses for a seat) and what it
// decides for every kind of seat.
#include <gtest/gtest.h>

#include <vector>

#include "core/Invariants.h"
#include "core/TurnDriver.h"

namespace {

using core::Position;
using core::TurnDriver;

// Keeps every roll's value and the position at every hand-over.
struct Log : core::MatchWatcher {
    std::vector<int> rolls;
    std::vector<Position> handOvers;
    int chosen = 0, moves = 0, wins = 0;
    void rolled(const Position& p, const core::SmallList&, int, int) override {
        rolls.push_back(p.rolledDice);
    }
    void chose(const Position&, const core::SmallList&, const float*, int) override { ++chosen; }
    void moved(const Position&, int, const core::MoveResult&) override { ++moves; }
    void handedOver(const Position& p) override { handOvers.push_back(p); }
    void won(const Position&) override { ++wins; }
};

// Plays a whole match with `rolls`, seat 1 human (first candidate), the others the strategy.
Log play(int mode, int players, core::RollSource& rolls) {
    Position p = Position::setUp(mode, players);
    p.seat(1).isAI = false;
    core::FirstCandidatePolicy taps;
    TurnDriver driver(p, rolls);
    driver.setPolicy(1, core::SeatKind::Human, &taps);
    Log log;
    driver.watch(&log);
    for (int i = 0; i < 100000 && !driver.ended(); ++i) {
        driver.roll();
        if (driver.candidates().empty())
            driver.pass();
        else
            driver.move(driver.choice());
        driver.endAction();
        EXPECT_TRUE(core::checkPosition(p).empty());
    }
    EXPECT_TRUE(driver.ended());
    EXPECT_EQ(driver.phase(), TurnDriver::Phase::Ended);
    return log;
}

// A match replayed from its rolls alone (a transcript's) passes every hand-over in the same
// position: the scripted source applies the counters as the draws did.
TEST(TurnDriver, AMatchReplayedFromItsRollsIsTheSameMatch) {
    for (int mode : {Position::kQuick, Position::kClassic, Position::kMaster}) {
        for (int players : {2, 3, 4}) {
            core::Rng rng(static_cast<std::uint64_t>(100 + mode * 10 + players));
            core::StreamRolls stream(rng);
            const Log first = play(mode, players, stream);
            core::ScriptedRolls script(first.rolls);
            const Log again = play(mode, players, script);
            EXPECT_TRUE(script.exhausted());
            ASSERT_EQ(again.handOvers.size(), first.handOvers.size()) << mode << players;
            for (std::size_t i = 0; i < first.handOvers.size(); ++i)
                ASSERT_TRUE(again.handOvers[i] == first.handOvers[i]) << mode << players << i;
            EXPECT_EQ(first.wins, 1);
            EXPECT_GT(first.chosen, 0);
            EXPECT_GE(first.moves, first.chosen);
        }
    }
}

// A human seat's choice: the move that plays itself whatever the policy, else the policy's
// answer (waiting for a tap by default); the computer seat's strategy is told to watchers.
TEST(TurnDriver, AHumanSeatWaitsOnlyWhenThereIsSomethingToChoose) {
    struct Case {
        const char* name;
        std::vector<int> values;  // rolls scripted for seat 0
        std::vector<int> indexes;
        int choice;
    };
    const Case cases[] = {
        {"OnlyOne", {3}, {20}, 0},
        {"TwoOnOneSquare", {3}, {20, 20}, 0},
        {"TwoApart", {3}, {20, 30}, core::kWaitsForInput},
    };
    for (const Case& c : cases) {
        Position p = Position::setUp(Position::kMaster, 2);
        p.seat(0).isAI = false;
        for (std::size_t k = 0; k < c.indexes.size(); ++k) {
            p.put(0, static_cast<int>(k), c.indexes[k]);
            --p.seat(0).PiecesInBase;
        }
        core::ScriptedRolls rolls(c.values);
        TurnDriver driver(p, rolls);
        driver.roll();
        EXPECT_EQ(driver.choice(), c.choice) << c.name;
    }
}

// The undo: offered after a human's capture, it puts every piece back where the roll found it,
// and the seat chooses again for the same roll.
TEST(TurnDriver, TakingAMoveBackRestoresThePositionOfTheRoll) {
    Position p = Position::setUp(Position::kMaster, 2);
    p.seat(0).isAI = false;
    p.put(0, 0, 20);
    --p.seat(0).PiecesInBase;
    p.put(0, 1, 30);
    --p.seat(0).PiecesInBase;
    // Seat 2's piece on seat 0's index 23 (an ordinary square): a 3 takes it.
    p.put(2, 0, 49);
    --p.seat(2).PiecesInBase;
    core::ScriptedRolls rolls({3});
    TurnDriver driver(p, rolls);
    driver.setUndo(true);
    driver.roll();
    const Position rolled = p;
    ASSERT_EQ(driver.choice(), core::kWaitsForInput);
    const core::MoveResult& r = driver.move(0);
    ASSERT_TRUE(r.captured);
    EXPECT_TRUE(driver.undoOffered());
    EXPECT_EQ(driver.phase(), TurnDriver::Phase::Moved);
    driver.undo();
    driver.restackForReplay();
    EXPECT_EQ(driver.phase(), TurnDriver::Phase::Choose);
    EXPECT_FALSE(driver.undoOffered());
    EXPECT_EQ(p.seat(0).undoCounter, rolled.seat(0).undoCounter - 1);
    EXPECT_FALSE(p.seat(0).extraMove);  // the capture's extra roll is withdrawn
    for (int s : {0, 2}) {
        EXPECT_EQ(p.seat(s).PiecesInBase, rolled.seat(s).PiecesInBase) << s;
        for (int k = 0; k < core::kPiecesPerSeat; ++k)
            EXPECT_EQ(p.piece(s, k).currentLocationIndex, rolled.piece(s, k).currentLocationIndex)
                << s << k;
    }
    EXPECT_EQ(driver.candidates().size(), 2);

    // The move is back: a second undo, or one after the move made in its place that was not
    // offered, takes nothing back.
    const Position undone = p;
    EXPECT_EQ(driver.undo().count, 0);
    EXPECT_EQ(p.seats, undone.seats);
    EXPECT_EQ(p.squares, undone.squares);
}

}  // namespace
