// Which pieces may move with a roll: the human check (knows blockades) and the computer check.
#include <algorithm>

#include "play/MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

// What stands on the destination square before the move, in occupant order.
enum class Dest {
    Empty,
    OneOther,            // one piece of another seat: a capture follows
    TwoOther,            // two pieces of one other seat: a blockade
    ThreeOtherAndBadge,  // three pieces of another seat and their badge
    OwnThenOther,        // own piece first, another seat's second
    OtherThenOwn,        // another seat's first, own second: counts as a blockade
    TwoOwn,
};

struct LegalityCase {
    const char* name;
    int mode;  // 0 Quick, 1 Classic, 2 Master
    int from;  // the piece's index (0..3: its base slot)
    int roll;
    Dest dest;
    int destIndex;  // the square to fill, on the mover's path (the destination, or another)
    bool human;
    bool computer;
};

class Legality : public MatchFixture, public ::testing::WithParamInterface<LegalityCase> {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        startLocal(2, 4);  // Master: every piece starts in its base
    }

    // Fills the square at `index` of seat 0's path with `dest`, using seats 2 and 0.
    void fill(Dest dest, int index) {
        auto other = [&](int k) { moveOnto(piece(2, k), 0, index); };
        auto own = [&](int k) { moveTo(piece(0, k), index); };
        switch (dest) {
            case Dest::Empty:
                break;
            case Dest::OneOther:
                other(0);
                break;
            case Dest::TwoOther:
                other(0), other(1);
                break;
            case Dest::ThreeOtherAndBadge:
                other(0), other(1), other(2);
                break;
            case Dest::OwnThenOther:
                own(1), other(0);
                break;
            case Dest::OtherThenOwn:
                other(0), own(1);
                break;
            case Dest::TwoOwn:
                own(1), own(2);
                break;
        }
        piece(0, 0).newStack(index);
    }
};

TEST_P(Legality, HumanAndComputerChecksAdmitExactlyTheLegalMoves) {
    const LegalityCase& c = GetParam();
    gm().GameMode = c.mode;
    gm().DiceMode = c.mode == 1 ? 1 : 0;
    board::Piece& mover = piece(0, 0);
    moveTo(mover, c.from);
    fill(c.dest, c.destIndex);
    if (c.dest == Dest::ThreeOtherAndBadge) {
        ASSERT_EQ(square(0, c.destIndex).childCount(), 4u) << "three pieces and a badge";
    }
    platform::Element& own = mover.square();

    gm().moveablePiecesList.clear();
    EXPECT_EQ(seat(0).isPieceMoveable(mover, c.roll), c.human) << "human check";
    const bool listed =
        std::count(gm().moveablePiecesList.begin(), gm().moveablePiecesList.end(), &mover) == 1;
    EXPECT_EQ(listed, c.human);
    EXPECT_EQ(mover.canMove, c.human);
    EXPECT_EQ(mover.element().button->enabled, c.human);
    EXPECT_EQ(own.button->enabled, c.human) << "the human may also tap the square";

    mover.canMove = false;
    mover.element().button->enabled = false;
    own.button->enabled = false;
    gm().moveablePiecesList.clear();
    EXPECT_EQ(seat(0).isPieceMoveableAI(mover, c.roll), c.computer) << "computer check";
    EXPECT_EQ(gm().moveablePiecesList.size(), c.computer ? 1u : 0u);
    EXPECT_EQ(mover.canMove, c.computer);
    EXPECT_EQ(mover.element().button->enabled, c.computer);
    EXPECT_FALSE(own.button->enabled) << "the computer check leaves the square alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Legality,
    ::testing::Values(
        // Leaving the base.
        LegalityCase{"BaseSixQuick", 0, 0, 6, Dest::Empty, 10, true, true},
        LegalityCase{"BaseSixMaster", 2, 0, 6, Dest::Empty, 10, true, true},
        LegalityCase{"BaseSixClassic", 1, 0, 6, Dest::Empty, 10, true, true},
        LegalityCase{"BaseOneQuick", 0, 0, 1, Dest::Empty, 10, false, false},
        LegalityCase{"BaseOneMaster", 2, 0, 1, Dest::Empty, 10, false, false},
        LegalityCase{"BaseOneClassic", 1, 0, 1, Dest::Empty, 10, true, true},
        LegalityCase{"BaseFourBlockedStart", 1, 0, 4, Dest::TwoOther, 4, false, false},
        LegalityCase{"BaseSixBlockadeAhead", 2, 0, 6, Dest::TwoOther, 9, true, true},
        LegalityCase{"BaseSixBlockadeOnSix", 2, 0, 6, Dest::TwoOther, 6, true, true},
        // Near the finish: only an exact or smaller roll.
        LegalityCase{"FiftyEightThree", 2, 58, 3, Dest::Empty, 10, false, false},
        LegalityCase{"FiftyEightTwo", 2, 58, 2, Dest::Empty, 10, true, true},
        LegalityCase{"FiftyFiveFive", 2, 55, 5, Dest::Empty, 10, true, true},
        LegalityCase{"FiftySixSix", 2, 56, 6, Dest::Empty, 10, false, false},
        LegalityCase{"FiftyFourSix", 2, 54, 6, Dest::Empty, 10, true, true},
        LegalityCase{"FinishedOne", 2, 60, 1, Dest::Empty, 10, false, false},
        LegalityCase{"FinishedSix", 2, 60, 6, Dest::Empty, 10, false, false},
        LegalityCase{"FinishedOneClassic", 1, 60, 1, Dest::Empty, 10, false, false},
        // Blockades bind the human only, and never on a safe square.
        LegalityCase{"BlockadeOrdinary", 2, 20, 3, Dest::TwoOther, 23, false, true},
        LegalityCase{"BlockadeOnSafe", 2, 9, 3, Dest::TwoOther, 12, true, true},
        LegalityCase{"BlockadeOfThreeWithBadge", 2, 20, 3, Dest::ThreeOtherAndBadge, 23, false,
                     true},
        LegalityCase{"OtherFirstOwnSecond", 2, 20, 3, Dest::OtherThenOwn, 23, false, true},
        LegalityCase{"OwnFirstOtherSecond", 2, 20, 3, Dest::OwnThenOther, 23, true, true},
        LegalityCase{"SingleOtherPiece", 2, 20, 3, Dest::OneOther, 23, true, true},
        LegalityCase{"TwoOwnPieces", 2, 20, 3, Dest::TwoOwn, 23, true, true},
        LegalityCase{"BlockadePassedOver", 2, 20, 5, Dest::TwoOther, 22, true, true},
        LegalityCase{"BlockadeSixOrdinary", 2, 20, 6, Dest::TwoOther, 26, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// All four of a seat checked in order list the admitted pieces in piece order.
TEST_F(Legality, AdmittedPiecesAreListedInPieceOrder) {
    gm().GameMode = 1;
    gm().DiceMode = 1;
    moveTo(piece(0, 1), 20);
    moveTo(piece(0, 3), 58);
    gm().moveablePiecesList.clear();
    for (board::Piece* p : seat(0).pieces)
        seat(0).isPieceMoveable(*p, 1);
    EXPECT_EQ(gm().moveablePiecesList,
              (std::vector<board::Piece*>{&piece(0, 0), &piece(0, 1), &piece(0, 2), &piece(0, 3)}));
    gm().moveablePiecesList.clear();
    for (board::Piece* p : seat(0).pieces)
        seat(0).isPieceMoveable(*p, 3);
    EXPECT_EQ(gm().moveablePiecesList, (std::vector<board::Piece*>{&piece(0, 1)}));
}

}  // namespace
}  // namespace testing_match
