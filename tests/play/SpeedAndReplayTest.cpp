// The three game speeds, and the same seed giving the same match stepped at 60 Hz or
// fast-forwarded.
#include <algorithm>
#include <string>
#include <vector>

#include "MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

constexpr double kFrame = 1.0 / 60.0;

struct SpeedCase {
    const char* name;
    int speed;
    double dice;      // the dice animation: its 1 s length over the speed's factor
    double step;      // the pause before each step of a walk
    double baseExit;  // the glide from the base slot
    double marker;    // the capture marker's rise
};
class GameSpeed : public MatchFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GameSpeed, SetsTheTimingsOfEveryPartOfATurn) {
    const SpeedCase& c = GetParam();
    ui().gameSpeedIndex = c.speed;
    startAI(2, 4);
    // Seat 0's piece on 20 with 21..25 crowded: the ordinary roll can only be a six, onto the
    // single piece of seat 3 on 26.
    board::Piece& walker = piece(0, 0);
    board::Piece& target = piece(3, 0);
    moveTo(walker, 20);
    moveOnto(target, 0, 26);
    std::vector<board::Piece*> crowd;
    for (int s = 1; s <= 3; ++s)
        for (int k = s == 3 ? 1 : 0; k < 4 && crowd.size() < 10; ++k)
            crowd.push_back(&piece(s, k));
    for (std::size_t i = 0; i < crowd.size(); ++i)
        moveOnto(*crowd[i], 0, 21 + static_cast<int>(i / 2));
    relayout();
    double t = engine().time();
    ASSERT_TRUE(pressDice());
    ASSERT_EQ(gm().rolledDice, 6);
    ASSERT_TRUE(runUntil([&] { return gm().isDiceRolled; }, 10, false));
    EXPECT_NEAR(engine().time() - t, c.dice, 1.5 * kFrame);
    ASSERT_TRUE(runUntil([&] { return tappable().size() == 4; }, 10, false));
    // The walk of six steps, then the arrival rules and the capture.
    t = engine().time();
    tap(walker);
    ASSERT_TRUE(runUntil([&] { return !recorder->captures.empty(); }, 10, false));
    EXPECT_NEAR(engine().time() - t, 6 * c.step + 0.2, 2 * kFrame);
    const int walkedBack = gm().targetPieceCurrentLocation - 4;
    t = engine().time();
    ASSERT_TRUE(runUntil([&] { return shownInBase(target); }, 10, false));
    EXPECT_NEAR(engine().time() - t, c.marker + 0.06 * walkedBack, 2 * kFrame);
    // The six gives another roll: bring a piece out of the base.
    ASSERT_TRUE(runUntil([&] { return diceEnabled(); }, 10, false));
    roll(6);
    t = engine().time();
    ASSERT_TRUE(runUntil([&] { return gm().isDiceRolled; }, 10, false));
    EXPECT_NEAR(engine().time() - t, c.dice, 1.5 * kFrame) << "a rewarded roll keeps the rate";
    ASSERT_TRUE(runUntil([&] { return tappable().size() == 4; }, 10, false));
    t = engine().time();
    tap(piece(0, 1));
    ASSERT_TRUE(runToHandOver());
    EXPECT_NEAR(engine().time() - t, c.baseExit, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameSpeed,
                         ::testing::Values(SpeedCase{"Normal", 0, 1.0, 0.2, 0.5, 1.0},
                                           SpeedCase{"Fast", 1, 1.0 / 1.4, 0.18, 0.3, 0.7},
                                           SpeedCase{"Faster", 2, 1.0 / 1.8, 0.15, 0.2, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LocalSpeedCase {
    const char* name;
    int mode;
    int speed;
};
class LocalMatchAtSpeed : public MatchFixture,
                          public ::testing::WithParamInterface<LocalSpeedCase> {};

TEST_P(LocalMatchAtSpeed, PlaysToItsEnd) {
    const LocalSpeedCase& c = GetParam();
    ui().gameSpeedIndex = c.speed;
    gm().undoOnOff = 1;
    std::vector<std::string> faults;
    recorder->onHandOver = [&] {
        for (auto& f : boardFaults())
            faults.push_back(f);
    };
    startLocal(c.mode, 4);
    ASSERT_TRUE(playToEnd(firstChoice));
    EXPECT_THAT(faults, ::testing::IsEmpty());
    static constexpr int kNeeded[3] = {1, 2, 4};
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_EQ(atEnd->finished.at(static_cast<std::size_t>(atEnd->winner)), kNeeded[c.mode]);
    EXPECT_THAT(atEnd->faults, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalMatchAtSpeed,
                         ::testing::Values(LocalSpeedCase{"QuickFast", 0, 1},
                                           LocalSpeedCase{"ClassicFaster", 1, 2},
                                           LocalSpeedCase{"MasterNormal", 2, 0},
                                           LocalSpeedCase{"MasterFast", 2, 1},
                                           LocalSpeedCase{"MasterFaster", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Automatic rolling and undo on, so the clock alone drives rolls and windows; taps pick the last
// tappable piece.
struct ReplayCase {
    const char* name;
    int mode;
    int players;
    int speed;
};
class Replay : public MatchFixture, public ::testing::WithParamInterface<ReplayCase> {
  protected:
    struct Transcript {
        std::vector<RollRecord> rolls;
        double endTime = -1;
        int winner = -1;
    };
    Transcript play(bool fastForward) {
        const ReplayCase& c = GetParam();
        makeGame(7);
        ui().gameSpeedIndex = c.speed;
        ui().AutoRoll = 1;
        gm().undoOnOff = 1;
        startLocal(c.mode, c.players);
        playToEnd([](auto& options) { return options.back(); }, 7200, fastForward);
        return {recorder->rolls, recorder->endTime, gm().stats.winner};
    }
};

TEST_P(Replay, SixtyHertzAndFastForwardGiveTheSameTranscript) {
    const Transcript stepped = play(false);
    const Transcript skipped = play(true);
    ASSERT_GE(stepped.winner, 0);
    EXPECT_GT(stepped.rolls.size(), 20u);
    EXPECT_EQ(stepped.rolls.size(), skipped.rolls.size());
    for (std::size_t i = 0; i < std::min(stepped.rolls.size(), skipped.rolls.size()); ++i) {
        ASSERT_EQ(stepped.rolls[i], skipped.rolls[i]) << "roll " << i;
    }
    EXPECT_EQ(stepped.endTime, skipped.endTime);
    EXPECT_EQ(stepped.winner, skipped.winner);
}

INSTANTIATE_TEST_SUITE_P(Cases, Replay,
                         ::testing::Values(ReplayCase{"QuickFour", 0, 4, 0},
                                           ReplayCase{"ClassicThreeFast", 1, 3, 1},
                                           ReplayCase{"MasterTwoFaster", 2, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
