// The end of the match in each mode, and the points of a human win against the computer.
#include <string>
#include <vector>

#include "MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

enum class Game { HumanVsComputer, ComputerWins, Local };
struct EndCase {
    const char* name;
    int mode;
    Game game;
    int alreadyFinished;  // pieces of the finishing seat already on its finish square
    bool ends;
    int coins;  // earned by a human win: seat 2 alone counts, all in its base, under a minute
};
class EndOfMatch : public MatchFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfMatch, ComesWithTheModesNumberOfFinishedPieces) {
    const EndCase& c = GetParam();
    if (c.game == Game::Local)
        startLocal(c.mode, 2);
    else
        startAI(c.mode, 2);
    clearBoard();
    const int s = c.game == Game::ComputerWins ? 2 : 0;
    for (int k = 0; k < c.alreadyFinished; ++k)
        moveTo(piece(s, k), 60);
    board::Piece& last = piece(s, 3);
    moveTo(last, 55);
    relayout();
    gm().WinStreak = 4;
    gm().currentPlayerIndex = s;
    roll(5);  // the only moveable piece finishes by itself
    ASSERT_TRUE(runUntil([&] { return ended() || shownAt(last, 60); }));
    advance(0.5);
    if (!c.ends) {
        EXPECT_FALSE(ended());
        EXPECT_EQ(seat(s).PiecesInLastPoint, c.alreadyFinished + 1);
        // A finished piece short of the target earns one more roll.
        EXPECT_EQ(gm().currentPlayerIndex, s);
        EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
        return;
    }
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_EQ(atEnd->winner, s);
    EXPECT_EQ(atEnd->finished.at(static_cast<std::size_t>(s)), c.alreadyFinished + 1);
    EXPECT_THAT(atEnd->faults, ::testing::IsEmpty());
    EXPECT_EQ(recorder->winners, std::vector<int>{s});
    const bool humanWin = c.game == Game::HumanVsComputer;
    // A human win raises the streak, a computer win resets it, a local game leaves it alone.
    EXPECT_EQ(gm().WinStreak, humanWin ? 5 : c.game == Game::ComputerWins ? 0 : 4);
    EXPECT_EQ(gm().earnedCoins, humanWin ? c.coins : 0);
    // Once ended, the turn cycle and the dice ignore every call.
    const int rolls = gm().stats.rolls;
    gm().GameLogic();
    gm().DiceAnimation();
    pressDice();
    advance(5);
    EXPECT_EQ(gm().stats.rolls, rolls);
    EXPECT_EQ(recorder->winners.size(), 1u);
}

// Coins: 400 + mode bonus + 500 for the fifth win in a row + 57 for seat 2; the winner no longer
// counts as a seat in play.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfMatch,
    ::testing::Values(EndCase{"QuickFirstPiece", 0, Game::HumanVsComputer, 0, true, 1057},
                      EndCase{"ClassicFirstPiece", 1, Game::HumanVsComputer, 0, false, 0},
                      EndCase{"ClassicSecondPiece", 1, Game::HumanVsComputer, 1, true, 1207},
                      EndCase{"MasterFirstPiece", 2, Game::HumanVsComputer, 0, false, 0},
                      EndCase{"MasterThirdPiece", 2, Game::HumanVsComputer, 2, false, 0},
                      EndCase{"MasterFourthPiece", 2, Game::HumanVsComputer, 3, true, 1457},
                      EndCase{"QuickComputer", 0, Game::ComputerWins, 0, true, 0},
                      EndCase{"MasterComputerThirdPiece", 2, Game::ComputerWins, 2, false, 0},
                      EndCase{"ClassicLocal", 1, Game::Local, 1, true, 0},
                      EndCase{"QuickLocal", 0, Game::Local, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointsCase {
    const char* name;
    int mode;
    int players;
    int elapsed;                            // seconds since the match began
    int streakBefore;                       // wins in a row before this one
    std::vector<std::vector<int>> indexes;  // per seat in play after seat 0, its pieces' indexes
    int total;
    std::string moves, modeBonus, streak;
};

class Points : public MatchFixture, public ::testing::WithParamInterface<PointsCase> {
  protected:
    platform::Element& label(const char* name) { return engine().root().addChild(name); }
};

TEST_P(Points, FollowTheWinFormula) {
    const PointsCase& c = GetParam();
    ui().WinAIMoveCount = &label("moves");
    ui().WinAIGameMode = &label("mode");
    ui().WinAIStreak = &label("streak");
    ui().WinAITotal = &label("total");
    for (platform::Element* e :
         {ui().WinAIMoveCount, ui().WinAIGameMode, ui().WinAIStreak, ui().WinAITotal})
        e->addLabel();
    startAI(c.mode, c.players);
    clearBoard();
    moveTo(piece(0, 0), 60);  // the winner's pieces never count
    std::size_t row = 0;
    for (int s = 1; s < 4; ++s) {
        if (!seat(s).isActive) continue;
        const auto& idx = c.indexes.at(row++);
        for (std::size_t k = 0; k < idx.size(); ++k)
            moveTo(piece(s, static_cast<int>(k)), idx[k]);
    }
    seat(0).isActive = false;
    gm().startingTime = static_cast<int>(engine().time()) - c.elapsed;
    gm().WinStreak = c.streakBefore;
    gm().CalculatePoints();
    EXPECT_EQ(gm().earnedCoins, c.total);
    EXPECT_EQ(gm().WinStreak, c.streakBefore + 1);
    EXPECT_EQ(ui().WinAIMoveCount->label->text, c.moves);
    EXPECT_EQ(ui().WinAIGameMode->label->text, c.modeBonus);
    EXPECT_EQ(ui().WinAIStreak->label->text, c.streak);
    EXPECT_EQ(ui().WinAITotal->label->text, "+" + std::to_string(c.total));
}

// total = 400 + mode bonus + streak bonus + 57 x (seats still active) - their pieces' indexes
//         - 20 x (whole minutes, at most 20)
INSTANTIATE_TEST_SUITE_P(
    Cases, Points,
    ::testing::Values(
        // Quick after 3:59, first win, four seats: t = -60, move term 171 - S with S = 30.
        PointsCase{
            "QuickThreeFiftyNine", 0, 4, 239, 0, {{10}, {20}, {}}, 581, "+481", "+100", "+0"},
        PointsCase{"FiftyNineSecondsCostNothing", 0, 2, 59, 0, {{}}, 557, "+457", "+100", "+0"},
        PointsCase{"OneMinuteCostsTwenty", 0, 2, 60, 0, {{}}, 537, "+437", "+100", "+0"},
        PointsCase{"TwentyMinutes", 1, 2, 1200, 0, {{}}, 307, "+57", "+250", "+0"},
        PointsCase{"TwentyFiveMinutesSameAsTwenty", 1, 2, 1500, 0, {{}}, 307, "+57", "+250", "+0"},
        PointsCase{"MasterBonus", 2, 2, 0, 0, {{}}, 957, "+457", "+500", "+0"},
        PointsCase{"BaseCountsNothingFinishedCountsSixty",
                   2,
                   3,
                   0,
                   0,
                   {{60, 4}, {}},
                   950,
                   "+450",
                   "+500",
                   "+0"},
        PointsCase{"SecondWinInARow", 0, 2, 0, 1, {{}}, 757, "+457", "+100", "+200"},
        PointsCase{"TenthWinInARow", 0, 2, 0, 9, {{}}, 1557, "+457", "+100", "+1000"},
        PointsCase{"EleventhWinInARow", 0, 2, 0, 10, {{}}, 1657, "+457", "+100", "+1100"},
        PointsCase{"TwentiethWinInARow", 0, 2, 0, 19, {{}}, 1657, "+457", "+100", "+1100"},
        PointsCase{"FarAdvancedLongMatchGoesNegative",
                   0,
                   4,
                   1800,
                   0,
                   {{60, 60, 60, 60}, {60, 60, 60, 60}, {60, 60, 60, 60}},
                   -449,
                   "+-549",
                   "+100",
                   "+0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
