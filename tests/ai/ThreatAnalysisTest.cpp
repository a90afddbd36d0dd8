/*
 * Checks which squares raise a piece's two threat flags, one for the square it stands on and one
 * for the square its roll leads to. Each test builds a TestBoard, places the piece and its
 * neighbours, asks the question and reads the flags off the piece. The four seats' paths share
 * loop squares, so a neighbour can be placed by an index on another seat's path. Raised flags stay
 * on the piece, which is why the table builds a new board for every case.
 */
#include "ai/ThreatAnalysis.h"

#include <gtest/gtest.h>

#include "TestBoard.h"
#include "match/GameManager.h"

namespace ai {
namespace {

using testing::TestBoard;

enum class Occupant { ForeignPiece, OwnPiece, Badge, OwnThenForeign, BadgeThenForeign };

// The piece under test is seat 0's, so seat 0 stands for its own side here and seat 2 for a
// foreign one.
void put(TestBoard& board, Occupant occupant, platform::Element& square) {
    switch (occupant) {
        case Occupant::ForeignPiece:
            board.addPieceOn(2, square);
            break;
        case Occupant::OwnPiece:
            board.addPieceOn(0, square);
            break;
        case Occupant::Badge:
            board.addBadge(square);
            break;
        // With two occupants on one square, a check that settles on the first it meets could miss
        // the foreign piece added second.
        case Occupant::OwnThenForeign:
            board.addPieceOn(0, square);
            board.addPieceOn(2, square);
            break;
        case Occupant::BadgeThenForeign:
            board.addBadge(square);
            board.addPieceOn(2, square);
            break;
    }
}

// `before` and `after` are the flags expected for `location` and for `location + roll`.
struct ThreatCase {
    int location;  // the candidate's index on seat 0's path
    int roll;
    Occupant occupant;
    int occupiedIndex;  // on seat 0's path
    bool before;
    bool after;
    const char* what;
};

TEST(ThreatAnalysis, FlagsFollowWhatStandsOneToSixSquaresBehind) {
    using enum Occupant;
    // Indexes 4 to 54 are loop squares 0 to 50 and index 61 is loop square 51, so counting back
    // past the start has to wrap. Location 5 less 6 is position -1, and adding 52 gives index 51.
    // Position 3 is the exception: 55 would lie in the home column, so 61 is expected. On index 61
    // a badge or an own piece raises the flag too, unlike on index 19.
    const ThreatCase cases[] = {
        {10, 1, ForeignPiece, 4, true, false, "six behind"},
        {10, 1, ForeignPiece, 61, false, false, "seven behind, on the square behind the start"},
        {9, 1, ForeignPiece, 61, true, false, "position 3 reads index 61"},
        {4, 2, ForeignPiece, 61, true, true, "on the start square, one behind"},
        {5, 6, ForeignPiece, 51, true, false, "position -1 reads index 51"},
        {4, 6, ForeignPiece, 50, true, false, "position -2 reads index 50"},
        {4, 6, ForeignPiece, 54, true, false, "position 2 reads index 54"},
        {4, 1, ForeignPiece, 49, false, false, "index 49 is seven behind the start square"},
        {6, 1, ForeignPiece, 52, true, false, "destination's squares wrap behind the start"},
        {4, 1, ForeignPiece, 51, true, true, "destination of a piece on the start square wraps"},
        {20, 3, ForeignPiece, 20, false, true,
         "roll 3 reads the piece's own square for the destination"},
        {20, 3, ForeignPiece, 22, false, true, "roll 3 reads the squares between"},
        {20, 3, ForeignPiece, 23, false, false, "the destination itself is not behind it"},
        {20, 3, ForeignPiece, 17, true, true, "behind both"},
        {20, 3, ForeignPiece, 16, true, false, "behind the square only"},
        {20, 3, OwnPiece, 19, false, false, "own piece"},
        {20, 3, Badge, 19, false, false, "badge"},
        {20, 3, OwnThenForeign, 19, true, true, "foreign piece after an own piece"},
        {20, 3, BadgeThenForeign, 19, true, true, "foreign piece after a badge"},
        {6, 6, Badge, 61, true, false, "badge behind the start square"},
        {6, 6, OwnPiece, 61, true, false, "own piece behind the start square"},
        {50, 6, OwnPiece, 55, false, false, "home column holds only own pieces"},
    };
    for (const ThreatCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        TestBoard board;
        board::Piece& piece = board.addPiece(0, tc.location);
        put(board, tc.occupant, board.square(0, tc.occupiedIndex));
        // Roll 3 from 20 leads to 23: the first flag looks at 14 to 19, the second at 17 to 22. A
        // foreign piece on 17 therefore raises both, and one on 16 only the first.
        isPieceTarget(piece, tc.roll, 0);
        EXPECT_EQ(piece.isTargetBefore, tc.before);
        EXPECT_EQ(piece.isTargetAfter, tc.after);
    }
}

TEST(ThreatAnalysis, ReadsThePiecesOwnPathForAnySeat) {
    {
        // Seat 2's square behind its start is index 29 of seat 0's path.
        TestBoard board;
        // Seat 2 starts on loop square 26, so this piece is on 27 and seat 0's index 29 is 25, two
        // behind. The roll leads to index 11, which looks back no further than index 5.
        board::Piece& piece = board.addPiece(2, 5);
        board.addPiece(0, 29);
        isPieceTarget(piece, 6, 2);
        EXPECT_TRUE(piece.isTargetBefore);
        EXPECT_FALSE(piece.isTargetAfter);
    }
    {
        // Seat 1's start square is seat 0's index 17, six behind seat 0's index 23.
        TestBoard board;
        board::Piece& piece = board.addPiece(0, 23);
        board.addPiece(1, 4);
        // The destination 25 looks back only to 19, so the piece on 17 threatens just the square
        // being left.
        isPieceTarget(piece, 2, 0);
        EXPECT_TRUE(piece.isTargetBefore);
        EXPECT_FALSE(piece.isTargetAfter);
    }
}

// Nothing threatens this piece, so a plain assignment of the result would turn the flags false. A
// caller that wants a new answer must reset them first.
TEST(ThreatAnalysis, NeverClearsAFlag) {
    TestBoard board;
    board::Piece& piece = board.addPiece(0, 30);
    piece.isTargetBefore = true;
    piece.isTargetAfter = true;
    isPieceTarget(piece, 4, 0);
    EXPECT_TRUE(piece.isTargetBefore);
    EXPECT_TRUE(piece.isTargetAfter);
}

TEST(ThreatAnalysis, EachQuestionSetsOnlyItsOwnFlag) {
    TestBoard board;
    board::Piece& piece = board.addPiece(0, 40);
    board.addPieceOn(3, board.square(0, 38));
    // The first argument is the index to examine, so no roll is involved.
    isTargetBefore(38, piece, 0);
    EXPECT_TRUE(piece.isTargetBefore);
    EXPECT_FALSE(piece.isTargetAfter);

    // A second piece is needed: the first already has `isTargetBefore` set, which would hide
    // whether this call touches it.
    board::Piece& other = board.addPiece(0, 42);
    isTargetAfter(38, other, 0);
    EXPECT_FALSE(other.isTargetBefore);
    EXPECT_TRUE(other.isTargetAfter);
}

TEST(ThreatAnalysis, MatchVersionReadsTheRollAndTheSeatWhoseTurnItIs) {
    TestBoard board;
    auto& gm = board.engine.root().addChild("match").addBehaviour<match::GameManager>();
    // Read as any other seat's turn, the own piece on 27 would count as foreign and raise the
    // first flag.
    gm.currentPlayerIndex = 3;
    // A roll of 4 would make 34 the destination itself, and the piece there would no longer be
    // behind it.
    gm.rolledDice = 5;
    board::Piece& piece = board.addPiece(3, 30);
    board.addPieceOn(3, board.square(3, 27));  // own piece behind the square: no threat
    board.addPieceOn(1, board.square(3, 34));  // behind the destination 35 only
    isPieceTarget(piece, gm);
    EXPECT_FALSE(piece.isTargetBefore);
    EXPECT_TRUE(piece.isTargetAfter);
}

}  // namespace
}  // namespace ai
