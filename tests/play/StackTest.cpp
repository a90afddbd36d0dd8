// The layout of a square shared by several pieces: positions, scales, pictures, occupant order and
// the per-seat badges that count toward the square's occupants.
#include <string>
#include <vector>

#include "play/MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

using platform::Vec2;

struct Expected {
    int seat;
    Vec2 offset;
    float scale;
    bool mini;  // the small picture rather than the on-board one
};
struct ExpectedBadge {
    int seat;
    std::string count;
    Vec2 offset;
};
struct StackCase {
    const char* name;
    int colour;                // the human's colour: pictures follow colour, corners follow seat
    int index;                 // the square, on seat 0's path
    std::vector<int> arrival;  // seats of the pieces put on the square, in order
    std::vector<Expected> pieces;  // the pieces in occupant order after the layout
    std::vector<ExpectedBadge> badges;
};

class Stacks : public MatchFixture, public ::testing::WithParamInterface<StackCase> {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        startAI(2, 4, GetParam().colour);  // Master: the board starts empty
    }
};

TEST_P(Stacks, LayoutGroupsBySeatAndCountsWithBadges) {
    const StackCase& c = GetParam();
    std::vector<int> used(4, 0);
    for (int s : c.arrival)
        moveOnto(piece(s, used[static_cast<std::size_t>(s)]++), 0, c.index);
    platform::Element& sq = square(0, c.index);
    piece(0, 0).newStack(c.index);
    piece(0, 0).newStack(c.index);  // a second refresh changes nothing

    ASSERT_EQ(sq.childCount(), c.pieces.size() + c.badges.size());
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        SCOPED_TRACE("occupant " + std::to_string(i));
        const Expected& e = c.pieces[i];
        board::Piece* p = board::pieceOf(sq.child(i));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->playerIndex, e.seat);
        EXPECT_EQ(sq.child(i)->localPosition, e.offset);
        EXPECT_EQ(sq.child(i)->scale, (Vec2{e.scale, e.scale}));
        const auto colour = static_cast<std::size_t>((e.seat + c.colour) % 4);
        EXPECT_EQ(p->element().picture->sprite,
                  e.mini ? p->miniPieces[colour] : p->newPieces[colour]);
    }
    for (std::size_t b = 0; b < c.badges.size(); ++b) {
        SCOPED_TRACE("badge " + std::to_string(b));
        const ExpectedBadge& e = c.badges[b];
        platform::Element& badge = *sq.child(c.pieces.size() + b);
        EXPECT_EQ(badge.tag, "piececounter");
        EXPECT_EQ(board::pieceOf(&badge), nullptr);
        EXPECT_EQ(badge.child(0)->label->text, e.count);
        EXPECT_EQ(badge.localPosition, e.offset);
        const auto colour = static_cast<std::size_t>((e.seat + c.colour) % 4);
        EXPECT_EQ(badge.picture->sprite, piece(0, 0).stackPieceSprites[colour]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stacks,
    ::testing::Values(
        StackCase{"Alone", 0, 20, {0}, {{0, {0, 0}, 1.0f, false}}, {}},
        StackCase{"TwoSeatsOnSafe",
                  0,
                  12,
                  {2, 0},
                  {{2, {-10, 10}, 0.74f, false}, {0, {10, -10}, 0.74f, false}},
                  {}},
        StackCase{"ThreeOfOneSeat",
                  0,
                  20,
                  {2, 2, 2},
                  {{2, {0, 0}, 1.0f, true}, {2, {0, 0}, 1.0f, true}, {2, {0, 0}, 1.0f, true}},
                  {{2, "3", {30, -30}}}},
        StackCase{
            "TwoAndOneRegroupedBySeat",
            0,
            12,
            {0, 2, 0},
            {{0, {-15, 15}, 0.65f, true}, {0, {-15, 15}, 0.65f, true}, {2, {15, -15}, 0.65f, true}},
            {{0, "2", {-30, 30}}, {2, "1", {30, -30}}}},
        StackCase{
            "FourSeatsCornersBySeatPicturesByColour",
            2,
            25,
            {3, 1, 0, 2},
            {{0, {-15, 15}, 0.65f, true},
             {1, {15, 15}, 0.65f, true},
             {2, {15, -15}, 0.65f, true},
             {3, {-15, -15}, 0.65f, true}},
            {{0, "1", {-30, 30}}, {1, "1", {30, 30}}, {2, "1", {30, -30}}, {3, "1", {-30, -30}}}}),
    [](const auto& info) { return std::string(info.param.name); });

using StackRefresh = MatchFixture;

// Pieces leave a crowded square: the next refresh drops the badge and re-centres the piece left.
TEST_F(StackRefresh, APieceLeftAloneIsCentredAtFullScaleWithItsBoardPicture) {
    startAI(2, 4);
    for (int k = 0; k < 3; ++k)
        moveTo(piece(0, k), 20);
    piece(0, 0).newStack(20);
    ASSERT_EQ(square(0, 20).childCount(), 4u);
    moveTo(piece(0, 1), 22);
    moveTo(piece(0, 2), 23);
    piece(0, 0).newStack(20);
    ASSERT_EQ(square(0, 20).childCount(), 1u);
    platform::Element& e = piece(0, 0).element();
    EXPECT_EQ(e.localPosition, (Vec2{0, 0}));
    EXPECT_EQ(e.scale, (Vec2{1, 1}));
    EXPECT_EQ(e.picture->sprite, piece(0, 0).newPieces[0]);
    EXPECT_TRUE(platform::findAllByTag(engine().root(), "piececounter").empty());
}

// Quick starts with four pieces per seat on each start square: one badge "4" per square.
TEST_F(StackRefresh, QuickStartSquaresShowOneBadgeOfFour) {
    startAI(0, 4);
    for (int s = 0; s < 4; ++s) {
        platform::Element& start = square(s, 4);
        ASSERT_EQ(start.childCount(), 5u) << "seat " << s;
        EXPECT_EQ(platform::countChildrenWithTag(start, "piececounter"), 1u);
        EXPECT_EQ(start.child(4)->child(0)->label->text, "4");
        EXPECT_EQ(seat(s).PiecesInBase, 0);
    }
}

}  // namespace
}  // namespace testing_match
