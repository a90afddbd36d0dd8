// Whole matches against the computer: the human's pieces are tapped, the computer seats play by
// themselves, and the match ends for a seat with the mode's number of finished pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/Random.h"
#include "sim/ComputerMatch.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

struct ComputerMatchCase {
    const char* name;
    int mode;
    int players;
    std::vector<int> cycle;  // the seats in play, in turn order
};
class ComputerMatch : public MatchFixture,
                      public ::testing::WithParamInterface<ComputerMatchCase> {};

TEST_P(ComputerMatch, PlaysToItsEndWithEveryRollWithinTheRules) {
    const ComputerMatchCase& c = GetParam();
    std::vector<std::string> faults;
    recorder->onHandOver = [&] {
        for (auto& f : boardFaults())
            faults.push_back(f);
    };
    gm().undoOnOff = 1;
    startAI(c.mode, c.players);
    ASSERT_TRUE(playToEnd(firstChoice));
    EXPECT_THAT(faults, ::testing::IsEmpty());
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_THAT(atEnd->faults, ::testing::IsEmpty());

    static constexpr int kNeeded[3] = {1, 2, 4};
    ASSERT_EQ(recorder->winners.size(), 1u);
    const int winner = atEnd->winner;
    for (int s : c.cycle) {
        const int finished = atEnd->finished.at(static_cast<std::size_t>(s));
        EXPECT_TRUE(s == winner ? finished == kNeeded[c.mode] : finished < kNeeded[c.mode])
            << "seat " << s;
    }

    // Turns go round the seats in play; a seat may roll several times in a row.
    std::vector<int> turns;
    for (const RollRecord& r : recorder->rolls)
        if (turns.empty() || turns.back() != r.seat) turns.push_back(r.seat);
    ASSERT_GE(turns.size(), c.cycle.size());
    for (std::size_t i = 0; i < turns.size(); ++i)
        ASSERT_EQ(turns[i], c.cycle[i % c.cycle.size()]) << "turn " << i;

    // Every ordinary roll avoided the banned values unless it was forced or all were banned.
    for (const RollRecord& r : recorder->rolls) {
        if (r.rewarded || r.rollCounterBefore == 3 || r.banned.size() == 6) continue;
        EXPECT_EQ(std::count(r.banned.begin(), r.banned.end(), r.value), 0)
            << "seat " << r.seat << " at " << r.time;
        if (r.specialBefore == 2) {
            EXPECT_NE(r.value, 6);
            EXPECT_TRUE(c.mode != 1 || r.value != 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputerMatch,
                         ::testing::Values(ComputerMatchCase{"QuickTwo", 0, 2, {0, 2}},
                                           ComputerMatchCase{"QuickFour", 0, 4, {0, 1, 2, 3}},
                                           ComputerMatchCase{"ClassicTwo", 1, 2, {0, 2}},
                                           ComputerMatchCase{"ClassicThree", 1, 3, {0, 2, 3}},
                                           ComputerMatchCase{"MasterThree", 2, 3, {0, 2, 3}},
                                           ComputerMatchCase{"MasterFour", 2, 4, {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

using ForcedSixInPlay = MatchFixture;

// The human's stuck turns in the base earn a six; Master starts everyone in the base.
TEST_F(ForcedSixInPlay, FollowsTheThirdStuckTurn) {
    int forced = 0;
    for (std::uint64_t seed = 1; seed <= 10 && forced == 0; ++seed) {
        makeGame(seed);
        startAI(2, 2);
        ASSERT_TRUE(playToEnd(firstChoice));
        for (const RollRecord& r : recorder->rolls) {
            if (r.rollCounterBefore != 3) continue;
            ++forced;
            EXPECT_EQ(r.seat, 0);
            EXPECT_EQ(r.value, 6);
        }
    }
    EXPECT_GT(forced, 0) << "no seed left the human stuck three times";
}

// The headless runner's human seat and the window's: a person who always takes the move that plays
// itself or the first piece offered, at once. Played in the scene and on the plain data from one
// seed, the match hands over the same positions, ends alike and takes the same time.
class HumanSeatHeadless : public MatchFixture {
  protected:
    class Collector : public core::MatchWatcher {
      public:
        void handedOver(const core::Position& p) override { positions.push_back(p); }
        std::vector<core::Position> positions;
    };
};

// The window's named choice (ChooseTheMostAdvancedandSecuredPiece over the scores it lists) is
// the piece the driver's strategy moves, at every computer move of a match.
class NamedChoice : public MatchFixture {
  protected:
    class Moves : public match::MatchObserver {
      public:
        explicit Moves(match::GameManager& gm) : gm_(gm) {}
        void moved(board::Piece& piece, int) override {
            if (!gm_.currentPlayer().isAI) return;
            ++moves;
            const auto at = static_cast<std::size_t>(gm_.ChooseTheMostAdvancedandSecuredPiece());
            if (gm_.moveAblePiecesWeightList.size() != gm_.moveablePiecesList.size() ||
                gm_.moveablePiecesList.at(at) != &piece)
                ++others;
        }
        int moves = 0, others = 0;

      private:
        match::GameManager& gm_;
    };
};

TEST_F(NamedChoice, IsTheDriversChoiceAtEveryComputerMove) {
    Moves watch(gm());
    gm().addObserver(watch);
    startAI(1, 4);
    ASSERT_TRUE(playToEnd(firstChoice));
    gm().removeObserver(watch);
    EXPECT_GT(watch.moves, 20);
    EXPECT_EQ(watch.others, 0);
}

TEST_F(HumanSeatHeadless, PlaysTheMatchTheWindowPlays) {
    for (int mode = 0; mode < 3; ++mode)
        for (int players : {2, 4}) {
            const std::uint64_t seed = 70 + static_cast<std::uint64_t>(mode * 10 + players);
            const std::string name =
                "mode " + std::to_string(mode) + ", " + std::to_string(players) + " seats";
            makeGame(seed);
            std::vector<core::Position> shown;
            recorder->onHandOver = [&] { shown.push_back(gm().position()); };
            platform::Random::seed(seed);
            startAI(mode, players);
            const std::int64_t firstFrame = engine().frame();
            const double begin = engine().time();
            ASSERT_TRUE(playToEnd(firstChoice)) << name;

            core::MatchSetup setup;
            setup.mode = mode;
            setup.players = players;
            setup.seed = seed;
            setup.humanSeats[0] = true;
            core::MatchTime time;
            Collector headless;
            core::ComputerMatch match;
            const core::MatchOutcome outcome = match.play(setup, time, &headless);

            EXPECT_EQ(outcome.winner, gm().stats.winner) << name;
            EXPECT_EQ(outcome.rolls, gm().stats.rolls) << name;
            EXPECT_EQ(outcome.moves, gm().stats.moves) << name;
            EXPECT_EQ(outcome.captures, gm().stats.captures) << name;
            ASSERT_EQ(headless.positions.size(), shown.size()) << name;
            for (std::size_t i = 0; i < shown.size(); ++i)
                ASSERT_TRUE(headless.positions[i] == shown[i]) << name << ", hand-over " << i;
            EXPECT_NEAR(core::FrameGrid::timeOf(time.endFrame(firstFrame)) -
                            core::FrameGrid::timeOf(firstFrame),
                        gm().stats.endTime - begin, 1e-9)
                << name;
        }
}

}  // namespace
}  // namespace testing_match
