// A move carried out by the piece: leaving the base, the walk, the arrival rules, the capture and
// the captured piece's walk back, and the hand-on at the end of the chain.
#include <cmath>
#include <string>

#include "play/MatchFixture.h"
#include "screens/BoardGeometry.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

constexpr double kFrame = 1.0 / 60.0;

class Moves : public MatchFixture {
  protected:
    // Seat 0 human against seat 2, every piece in its base, seat 0 waiting for its roll.
    void start(int mode) {
        startAI(mode, 2);
        clearBoard();
    }
    bool everOpened = false;
    // Runs to the next hand-over, noting whether an undo window opened on the way.
    bool runToHandOverWatchingUndo() {
        const int before = recorder->handOvers;
        return runUntil([&] {
            everOpened |= gm().undoWindowOpen;
            return ended() || recorder->handOvers > before;
        });
    }
};

struct BaseExitCase {
    const char* name;
    int mode;
    int roll;
    bool bySquare;  // tap the base slot rather than the piece
};
class BaseExit : public Moves, public ::testing::WithParamInterface<BaseExitCase> {};

TEST_P(BaseExit, PlacesThePieceOnItsStartSquareWithoutAWalk) {
    const BaseExitCase& c = GetParam();
    start(c.mode);
    roll(c.roll);
    ASSERT_TRUE(runUntil([&] { return tappable().size() == 4; }));
    board::Piece& p = piece(0, 2);
    ASSERT_TRUE(c.bySquare ? tapSquare(square(0, 2)) : tap(p));
    const double tapped = engine().time();
    EXPECT_EQ(p.currentLocationIndex, 4);
    EXPECT_EQ(seat(0).PiecesInBase, 3);
    EXPECT_EQ(p.element().parent(), &square(0, 4));
    EXPECT_TRUE(p.pieceInJokerIndex);
    EXPECT_EQ(p.element().picture->sprite, p.newPieces[0]);
    EXPECT_TRUE(tappable().empty()) << "the seat's buttons are off during the move";
    ASSERT_TRUE(runToHandOver());
    // Only the glide: no steps, so the hand-on comes after moveFromBaseWait.
    EXPECT_NEAR(engine().time() - tapped, core::kMoveFromBaseWait[0], 2 * kFrame);
    EXPECT_EQ(p.currentLocationIndex, 4);
    EXPECT_EQ(gm().currentPlayerIndex, 0) << "the exit roll gives another roll";
    EXPECT_TRUE(diceEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseExit,
                         ::testing::Values(BaseExitCase{"QuickSix", 0, 6, false},
                                           BaseExitCase{"ClassicSix", 1, 6, false},
                                           BaseExitCase{"ClassicOne", 1, 1, false},
                                           BaseExitCase{"ClassicOneBySlot", 1, 1, true},
                                           BaseExitCase{"MasterSixBySlot", 2, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Moves, AWalkOntoTheFinishCallsTheEndOfMatchCheckAndOpensNoUndoWindow) {
    start(2);
    gm().undoOnOff = 1;
    moveTo(piece(0, 1), 55);
    roll(5);  // the only moveable piece moves by itself
    ASSERT_TRUE(runToHandOverWatchingUndo());
    EXPECT_EQ(piece(0, 1).currentLocationIndex, 60);
    EXPECT_EQ(piece(0, 1).element().parent(), &square(0, 60));
    EXPECT_EQ(seat(0).PiecesInLastPoint, 1);
    EXPECT_FALSE(everOpened);
    EXPECT_EQ(seat(0).undoCounter, 2);
    EXPECT_EQ(gm().currentPlayerIndex, 0) << "a finished piece earns another roll in Master";
}

// Seat 0 walks 3 from `from` onto a square prepared with `occupants` (seats, in order).
struct ArrivalCase {
    const char* name;
    int from;
    std::vector<int> occupants;
    bool capture;
    int nextSeat;                // who holds the turn after the hand-over
    std::size_t occupantsAfter;  // of the destination once the turn cycle re-laid it
};
class Arrival : public Moves, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, EndsInCaptureOnlyOnAnOrdinarySquareWithoutOwnPieces) {
    const ArrivalCase& c = GetParam();
    start(2);
    board::Piece& mover = piece(0, 0);
    moveTo(mover, c.from);
    const int dest = c.from + 3;
    std::vector<int> used(4, 0);
    used[0] = 1;
    std::vector<board::Piece*> there;
    for (int s : c.occupants) {
        there.push_back(&piece(s, used[static_cast<std::size_t>(s)]++));
        moveOnto(*there.back(), 0, dest);
    }
    mover.newStack(dest);
    const int base2 = seat(2).PiecesInBase;
    const int handOvers = recorder->handOvers;
    auto handedOver = [&] { return recorder->handOvers > handOvers; };
    roll(3);
    ASSERT_TRUE(runUntil([&] { return tappable().size() > 1 || handedOver(); }));
    if (!handedOver()) tap(mover);  // a second own piece makes it a choice
    ASSERT_TRUE(runUntil(handedOver));
    EXPECT_EQ(mover.currentLocationIndex, dest);
    EXPECT_EQ(recorder->captures.size(), c.capture ? 1u : 0u);
    EXPECT_EQ(seat(2).PiecesInBase, base2 + (c.capture ? 1 : 0));
    for (board::Piece* p : there) {
        const bool wasTaken = c.capture && p == there.front();
        EXPECT_EQ(p->isInBase(), wasTaken) << "seat " << p->playerIndex;
    }
    EXPECT_EQ(gm().currentPlayerIndex, c.nextSeat);
    EXPECT_EQ(square(0, dest).childCount(), c.occupantsAfter);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Arrival,
    ::testing::Values(ArrivalCase{"EmptySquare", 20, {}, false, 2, 1},
                      ArrivalCase{"OtherOnSafeSquare", 9, {2}, false, 2, 2},
                      ArrivalCase{"OtherOnOrdinarySquare", 20, {2}, true, 0, 1},
                      ArrivalCase{"OwnOnOrdinarySquare", 20, {0}, false, 2, 2},
                      ArrivalCase{"OwnFirstOtherSecond", 20, {0, 2}, false, 2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The captured piece walks back square by square along its own path to its start square, then
// flies to its base slot.
struct WalkBackCase {
    int capturedAt;  // on the captured piece's own path
};
class WalkBack : public Moves, public ::testing::WithParamInterface<WalkBackCase> {};

TEST_P(WalkBack, TakesSixHundredthsPerSquareAfterTheMarker) {
    const int at = GetParam().capturedAt;
    start(2);
    board::Piece& target = piece(2, 1);
    moveTo(target, at);
    const int dest = indexOn(0, square(2, at));
    board::Piece& mover = piece(0, 0);
    moveTo(mover, dest - 3);
    relayout();
    roll(3);
    ASSERT_TRUE(runUntil([&] { return !recorder->captures.empty(); }, 30, false));
    ASSERT_EQ(recorder->captures.front(), &target);
    const double captured = engine().time();
    const int squares = at - 4;
    const double walkStart = captured + core::kSkullWait[0];
    // Half way through the walk it stands near the square half way back.
    ASSERT_TRUE(
        runUntil([&] { return engine().time() >= walkStart + 0.06 * (squares / 2); }, 30, false));
    const platform::Vec2 half =
        square(2, at - squares / 2).worldPosition() - target.element().worldPosition();
    EXPECT_LT(std::hypot(half.x, half.y), 1.5f * scene::BoardGeometry::kCellSize);
    ASSERT_TRUE(runUntil([&] { return target.element().parent() == &square(2, 1); }, 30, false));
    EXPECT_NEAR(engine().time() - walkStart, 0.06 * squares, 2 * kFrame);
    EXPECT_EQ(target.currentLocationIndex, 1);
    EXPECT_EQ(seat(2).PiecesInBase, 4);
    EXPECT_EQ(target.element().picture->sprite, target.baseSprite);
    // The chain handed on: the capture's extra roll is being offered.
    EXPECT_EQ(gm().currentPlayerIndex, 0);
    EXPECT_FALSE(seat(0).extraMove);
    EXPECT_TRUE(diceEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkBack, ::testing::Values(WalkBackCase{5}, WalkBackCase{40}));

// A computer piece may end on a blockade; only the first occupant goes back.
TEST_F(Moves, AComputerPieceOnABlockadeCapturesOnlyTheFirstOccupant) {
    start(2);
    board::Piece& mover = piece(2, 0);
    moveTo(mover, 20);
    board::Piece& first = piece(0, 0);
    board::Piece& second = piece(0, 1);
    moveOnto(first, 2, 23);
    moveOnto(second, 2, 23);
    relayout();
    gm().currentPlayerIndex = 2;
    roll(3);  // the computer seat's only moveable piece
    ASSERT_TRUE(runUntil([&] { return shownInBase(first); }));
    EXPECT_EQ(mover.currentLocationIndex, 23);
    EXPECT_EQ(second.element().parent(), &square(2, 23));
    EXPECT_FALSE(second.isInBase());
    EXPECT_EQ(seat(0).PiecesInBase, 3);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
}

// A human piece whose roll would end on a blockade is not offered.
struct RefusalCase {
    const char* name;
    bool secondPiece;  // another piece on 30 that may move
};
class BlockadeRefusal : public Moves, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BlockadeRefusal, LeavesTheBlockedPieceWhereItIs) {
    start(2);
    board::Piece& blocked = piece(0, 0);
    moveTo(blocked, 20);
    if (GetParam().secondPiece) moveTo(piece(0, 1), 30);
    moveOnto(piece(2, 0), 0, 23);
    moveOnto(piece(2, 1), 0, 23);
    relayout();
    roll(3);
    bool offered = false;
    const int handOvers = recorder->handOvers;
    ASSERT_TRUE(runUntil([&] {
        offered |= blocked.element().button->enabled || square(0, 20).button->enabled;
        return recorder->handOvers > handOvers;
    }));
    EXPECT_FALSE(offered);
    EXPECT_EQ(blocked.currentLocationIndex, 20);
    EXPECT_EQ(piece(2, 0).currentLocationIndex, indexOn(2, square(0, 23)));
    if (GetParam().secondPiece) {
        EXPECT_EQ(piece(0, 1).currentLocationIndex, 33) << "the only moveable piece went";
    }
    EXPECT_EQ(gm().currentPlayerIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockadeRefusal,
                         ::testing::Values(RefusalCase{"NothingElseToMove", false},
                                           RefusalCase{"AnotherPieceMoves", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Who gets an undo window at the end of a walk of 3 from index 20.
struct HandOnCase {
    const char* name;
    bool undoOn;
    int mover;  // 0 the human, 2 the computer
    bool window;
};
class HandOn : public Moves, public ::testing::WithParamInterface<HandOnCase> {};

TEST_P(HandOn, OnlyAHumanWithUndoOnWaitsForAnUndoDecision) {
    const HandOnCase& c = GetParam();
    start(2);
    gm().undoOnOff = c.undoOn ? 1 : 0;
    board::Piece& mover = piece(c.mover, 0);
    moveTo(mover, 20);
    relayout();
    gm().currentPlayerIndex = c.mover;
    roll(3);
    ASSERT_TRUE(runUntil([&] { return shownAt(mover, 23); }));
    const double arrived = engine().time();
    ASSERT_TRUE(runToHandOverWatchingUndo());
    EXPECT_EQ(everOpened, c.window);
    // 0.2 s before the arrival rules, plus the two-second window when there is one.
    EXPECT_NEAR(engine().time() - arrived, 0.2 + (c.window ? 2.0 : 0.0), 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOn,
                         ::testing::Values(HandOnCase{"HumanUndoOn", true, 0, true},
                                           HandOnCase{"HumanUndoOff", false, 0, false},
                                           HandOnCase{"ComputerUndoOn", true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
