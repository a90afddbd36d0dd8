// Taking a human move back inside the two-second window after it: each kind of move, the
// countdown, and the presses that must be ignored.
#include <string>

#include "MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

constexpr double kFrame = 1.0 / 60.0;

class Undo : public MatchFixture {
  protected:
    // Seat 0 human against seat 2 in Master (every piece in its base), undo switched on.
    void start() {
        gm().undoOnOff = 1;
        startAI(2, 2);
    }
    platform::Element& countdown() { return gm().avatarPart(0, 4); }
    std::string badgeText() { return gm().avatarPart(0, 5).child(0)->label->text; }
    bool waitForWindow() {
        return runUntil([&] { return gm().undoWindowOpen; }, 30, false);
    }
};

enum class Kind { BaseExit, Walk, Capture };
struct UndoCase {
    const char* name;
    Kind kind;
};
class UndoKind : public Undo, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoKind, RestoresThePositionAndLetsTheSameRollBePlayedAgain) {
    const Kind kind = GetParam().kind;
    start();
    board::Piece& mover = piece(0, 1);
    board::Piece& other = piece(0, 3);
    board::Piece& target = piece(2, 0);
    const int rolled = kind == Kind::BaseExit ? 6 : 3;
    if (kind != Kind::BaseExit) {
        moveTo(mover, 20);
        moveTo(other, 30);
    }
    if (kind == Kind::Capture) moveOnto(target, 0, 23);
    relayout();
    const int targetIndex = target.currentLocationIndex;
    roll(rolled);
    ASSERT_TRUE(runUntil([&] { return tappable().size() >= 2; }));
    const int from = mover.currentLocationIndex;
    tap(mover);
    ASSERT_TRUE(waitForWindow());
    if (kind == Kind::Capture) {
        ASSERT_TRUE(target.isInBase());
        ASSERT_TRUE(seat(0).extraMove);
    }
    EXPECT_TRUE(countdown().activeSelf());
    advance(1.0, false);
    ASSERT_TRUE(pressUndo(0));

    EXPECT_EQ(mover.currentLocationIndex, from);
    EXPECT_EQ(mover.element().parent(), &square(0, from));
    EXPECT_EQ(target.currentLocationIndex, targetIndex);
    EXPECT_EQ(seat(0).PiecesInBase, kind == Kind::BaseExit ? 4 : 2);
    EXPECT_EQ(seat(2).PiecesInBase, kind == Kind::Capture ? 3 : 4);
    EXPECT_FALSE(seat(0).extraMove) << "a withdrawn capture earns no roll";
    if (kind == Kind::BaseExit) {
        EXPECT_EQ(mover.element().picture->sprite, mover.baseSprite);
    }
    if (kind == Kind::Capture) {
        EXPECT_EQ(target.element().parent(), &square(0, 23));
        EXPECT_EQ(target.element().picture->sprite, target.newPieces[2]);
    }
    EXPECT_EQ(seat(0).undoCounter, 1);
    EXPECT_EQ(badgeText(), "1");
    EXPECT_FALSE(countdown().activeSelf());
    EXPECT_FALSE(gm().undoWindowOpen);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
    EXPECT_FALSE(diceEnabled());
    EXPECT_EQ(gm().rolledDice, rolled);
    EXPECT_GE(tappable().size(), 2u) << "back to choosing with the same roll";

    // The same roll, played by another piece, opens a new window that then runs out.
    advance(5.0);
    EXPECT_FALSE(gm().undoWindowOpen) << "nothing happens until a tap";
    ASSERT_TRUE(tap(other));
    ASSERT_TRUE(waitForWindow());
    EXPECT_EQ(other.currentLocationIndex, kind == Kind::BaseExit ? 4 : 33);
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(seat(0).undoCounter, 1);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoKind,
                         ::testing::Values(UndoCase{"BaseExit", Kind::BaseExit},
                                           UndoCase{"Walk", Kind::Walk},
                                           UndoCase{"Capture", Kind::Capture}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Undo, CountdownReadsTwoThenOneThenTheTurnMovesOn) {
    start();
    moveTo(piece(0, 0), 20);
    relayout();
    roll(3);
    ASSERT_TRUE(waitForWindow());
    const double opened = engine().time();
    auto at = [&](double t) {
        ASSERT_TRUE(runUntil([&] { return engine().time() >= opened + t; }, 5, false));
    };
    EXPECT_EQ(countdown().label->text, "2");
    EXPECT_TRUE(countdown().activeSelf());
    // Checked on the last frame before each second and on the one after it.
    at(1.0 - 1.5 * kFrame);
    EXPECT_EQ(countdown().label->text, "2");
    at(1.0 + 0.5 * kFrame);
    EXPECT_EQ(countdown().label->text, "1");
    at(2.0 - 1.5 * kFrame);
    EXPECT_EQ(countdown().label->text, "1");
    EXPECT_TRUE(gm().undoWindowOpen);
    EXPECT_EQ(gm().currentPlayerIndex, 0);
    at(2.0 + 1.5 * kFrame);
    EXPECT_FALSE(gm().undoWindowOpen);
    EXPECT_FALSE(countdown().activeSelf());
    EXPECT_EQ(gm().currentPlayerIndex, 2) << "the turn cycle ran once the window closed";
    undoButton(0).button->invoke();
    EXPECT_EQ(seat(0).undoCounter, 2) << "too late";
}

// Presses outside an open window, twice, on another seat's block, or during the replayed move.
TEST_F(Undo, PressesOutsideAnOpenWindowChangeNothing) {
    gm().undoOnOff = 1;
    startLocal(2, 4);
    moveTo(piece(0, 0), 20);
    moveTo(piece(0, 1), 30);
    relayout();
    // Before any move: no window.
    for (int colour = 0; colour < 4; ++colour)
        pressUndo(colour), undoButton(colour).button->invoke();
    EXPECT_EQ(seat(0).undoCounter, 2);
    roll(3);
    ASSERT_TRUE(runUntil([&] { return tappable().size() == 2; }));
    tap(piece(0, 0));
    // During the walk.
    advance(0.3, false);
    pressUndo(0);
    undoButton(0).button->invoke();
    EXPECT_EQ(seat(0).undoCounter, 2);
    ASSERT_TRUE(waitForWindow());
    // Another seat's block.
    undoButton(1).button->invoke();
    EXPECT_EQ(seat(0).undoCounter, 2);
    EXPECT_EQ(seat(1).undoCounter, 2);
    // Twice in a row: only the first counts.
    ASSERT_TRUE(pressUndo(0));
    undoButton(0).button->invoke();
    EXPECT_EQ(seat(0).undoCounter, 1);
    EXPECT_EQ(piece(0, 0).currentLocationIndex, 20);
    // During the replayed move: the window is closed.
    tap(piece(0, 0));
    advance(0.3, false);
    undoButton(0).button->invoke();
    EXPECT_EQ(seat(0).undoCounter, 1);
    EXPECT_TRUE(shownAt(piece(0, 0), 21)) << "still walking";
    ASSERT_TRUE(waitForWindow());
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(piece(0, 0).currentLocationIndex, 23);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
}

TEST_F(Undo, ASeatThatUsedBothUndosGetsNoFurtherWindow) {
    start();
    moveTo(piece(0, 0), 20);
    moveTo(piece(0, 1), 30);
    relayout();
    roll(3);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(runUntil([&] { return tappable().size() == 2; }));
        tap(piece(0, 0));
        ASSERT_TRUE(waitForWindow());
        ASSERT_TRUE(pressUndo(0));
    }
    EXPECT_EQ(seat(0).undoCounter, 0);
    EXPECT_EQ(badgeText(), "0");
    bool opened = false;
    tap(piece(0, 0));
    const int handOvers = recorder->handOvers;
    ASSERT_TRUE(runUntil([&] {
        opened |= gm().undoWindowOpen;
        return recorder->handOvers > handOvers;
    }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(piece(0, 0).currentLocationIndex, 23);
}

// Found by the monkey: a capture taken back, the roll replayed as a plain walk, and that walk
// taken back too. The second undo must restore a walk, not the capture again.
TEST_F(Undo, AWalkReplayedAfterAnUndoneCaptureIsUndoneAsAWalk) {
    start();
    board::Piece& mover = piece(0, 1);
    board::Piece& other = piece(0, 3);
    board::Piece& target = piece(2, 0);
    moveTo(mover, 20);
    moveTo(other, 30);
    moveOnto(target, 0, 23);
    relayout();
    const int targetIndex = target.currentLocationIndex;
    roll(3);
    ASSERT_TRUE(runUntil([&] { return tappable().size() >= 2; }));
    tap(mover);
    ASSERT_TRUE(waitForWindow());
    ASSERT_TRUE(pressUndo(0));
    ASSERT_EQ(seat(2).PiecesInBase, 3);
    ASSERT_TRUE(tap(other));
    ASSERT_TRUE(waitForWindow());
    ASSERT_TRUE(pressUndo(0));
    EXPECT_EQ(other.currentLocationIndex, 30);
    EXPECT_EQ(target.currentLocationIndex, targetIndex);
    EXPECT_EQ(target.element().parent(), &square(0, 23));
    EXPECT_EQ(seat(2).PiecesInBase, 3);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
}

// Moveable pieces sharing one square: the first moves by itself, with no window unless it
// captures.
struct SameSquareCase {
    const char* name;
    bool capture;
};
class SameSquare : public Undo, public ::testing::WithParamInterface<SameSquareCase> {};

TEST_P(SameSquare, TheForcedWalkGetsAWindowOnlyAfterACapture) {
    start();
    moveTo(piece(0, 2), 20);
    moveTo(piece(0, 3), 20);
    if (GetParam().capture) moveOnto(piece(2, 0), 0, 23);
    relayout();
    roll(3);
    bool opened = false;
    const int handOvers = recorder->handOvers;
    ASSERT_TRUE(runUntil([&] {
        opened |= gm().undoWindowOpen;
        return recorder->handOvers > handOvers;
    }));
    EXPECT_EQ(opened, GetParam().capture);
    EXPECT_EQ(piece(0, 2).currentLocationIndex, 23) << "the first listed moved";
    EXPECT_EQ(piece(0, 3).currentLocationIndex, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameSquare,
                         ::testing::Values(SameSquareCase{"Plain", false},
                                           SameSquareCase{"Capture", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
