// The human's choosing step: which pieces are offered and what the board shows while it waits.
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/Tween.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

struct ChoosingCase {
    const char* name;
    int mode;
    int roll;
    int out;  // pieces of seat 0 placed on the loop (on 20, 30, ...) before the roll
    std::size_t offered;
    bool basePulses;  // the base highlight invites a tap on the base
    bool piecesHop;   // the moveable pieces hop and flash
};
class Choosing : public MatchFixture, public ::testing::WithParamInterface<ChoosingCase> {};

TEST_P(Choosing, OffersTheMoveablePiecesWithTheRightInvitation) {
    const ChoosingCase& c = GetParam();
    startAI(c.mode, 2);
    clearBoard();
    for (int k = 0; k < c.out; ++k)
        moveTo(piece(0, k), 20 + 10 * k);
    relayout();
    roll(c.roll);
    ASSERT_TRUE(runUntil([&] { return !tappable().empty(); }));
    EXPECT_EQ(tappable().size(), c.offered);
    EXPECT_FALSE(diceEnabled());
    advance(0.5);  // half way into the first darkening of a pulse
    const platform::Color tint = gm().pieceDropBase[0]->picture->color;
    EXPECT_EQ(tint != platform::Color::white(), c.basePulses);
    EXPECT_EQ(platform::tween::isTweening(board::Piece::kJumpId), c.piecesHop);
    EXPECT_EQ(!gm().allchildL.empty(), c.piecesHop);
    // A tap on the first offered piece's square moves it.
    board::Piece& first = *tappable().front();
    const int from = first.currentLocationIndex;
    ASSERT_TRUE(tapSquare(first.square()));
    EXPECT_TRUE(tappable().empty());
    EXPECT_FALSE(platform::tween::isTweening(board::Piece::kJumpId));
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(first.currentLocationIndex, from <= 3 ? 4 : from + c.roll);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Choosing,
    ::testing::Values(ChoosingCase{"MasterAllInBaseSix", 2, 6, 0, 4, true, false},
                      ChoosingCase{"QuickAllInBaseSix", 0, 6, 0, 4, true, false},
                      ChoosingCase{"ClassicAllInBaseOne", 1, 1, 0, 4, false, false},
                      ChoosingCase{"ClassicAllInBaseSix", 1, 6, 0, 4, false, false},
                      ChoosingCase{"MasterOneOutSix", 2, 6, 1, 4, false, true},
                      ChoosingCase{"MasterTwoOutThree", 2, 3, 2, 2, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
