// Playing a position forward by hand, as a search or a resumed match does: the roll, the moves it
// allows, a move on a copy, and the turn cycle's roll-again table.
#include <gtest/gtest.h>

#include "core/Computer.h"
#include "core/Invariants.h"
#include "core/Play.h"

namespace {

using core::Position;

class Checker : public core::MatchWatcher {
  public:
    void handedOver(const Position& p) override {
        for (auto& f : core::checkPosition(p))
            faults.push_back(f);
        ++handOvers;
    }
    std::vector<std::string> faults;
    int handOvers = 0;
};

TEST(Play, AMatchPlayedForwardByHandEndsWithSoundPositions) {
    for (int mode = 0; mode < 3; ++mode) {
        Position p = Position::setUp(mode, 3);
        core::Rng rng(40 + static_cast<std::uint64_t>(mode));
        Checker checker;
        int rolls = 0;
        while (!p.GameEnd && rolls < 100000) {
            core::drawRoll(p, core::bannedValues(p), rng);
            ++rolls;
            const core::SmallList moves = core::findCandidates(p);
            // A copy is played too: the original position is left as it was.
            if (!moves.empty()) {
                Position trial = p;
                core::playMove(trial, moves[moves.size() - 1]);
                EXPECT_TRUE(core::checkPosition(trial).empty());
            }
            if (moves.empty())
                core::passTurn(p, &checker);
            else
                core::playMove(p, moves[rng.range(0, moves.size())], &checker);
            ASSERT_TRUE(p.GameEnd || p.current().isActive) << "a seat out of play is on turn";
        }
        EXPECT_TRUE(p.GameEnd) << mode;
        EXPECT_EQ(p.seat(p.winner).PiecesInLastPoint, core::piecesToWin(mode));
        EXPECT_TRUE(checker.faults.empty()) << checker.faults.front();
        EXPECT_GE(checker.handOvers, rolls - 1);  // the winning move hands over no more
    }
}

TEST(Play, TheRollAgainTable) {
    struct Case {
        int mode, roll;
        bool active, canMove, extraMove;
        core::RollAgain expected;
    };
    using core::RollAgain;
    const Case cases[] = {
        {Position::kQuick, 6, true, true, false, RollAgain::SpecialRoll},
        {Position::kQuick, 1, true, true, false, RollAgain::No},
        {Position::kClassic, 1, true, true, false, RollAgain::SpecialRoll},
        {Position::kMaster, 1, true, true, true, RollAgain::ExtraMove},
        {Position::kMaster, 3, true, true, true, RollAgain::ExtraMove},
        {Position::kClassic, 6, true, false, true, RollAgain::No},  // could not move
        {Position::kClassic, 6, false, true, true, RollAgain::No},  // out of play
    };
    for (const Case& c : cases) {
        core::SeatState seat;
        seat.isActive = c.active;
        seat.playerCanMove = c.canMove;
        seat.extraMove = c.extraMove;
        EXPECT_EQ(core::rollAgainAfter(c.mode, c.roll, seat), c.expected)
            << c.mode << " " << c.roll;
    }
}

}  // namespace
