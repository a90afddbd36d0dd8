// The computer's reading of threats, on positions arranged by hand.
#include <gtest/gtest.h>

#include "TestPosition.h"
#include "core/Computer.h"

namespace ai {
namespace {

using testing::TestPosition;

enum class Occupant { ForeignPiece, OwnPiece, Badge, OwnThenForeign, BadgeThenForeign };

// Seat 0's index `index` gets the occupant(s).
void put(TestPosition& t, Occupant occupant, int index) {
    switch (occupant) {
        case Occupant::ForeignPiece:
            t.addPieceOn(2, 0, index);
            break;
        case Occupant::OwnPiece:
            t.addPiece(0, index);
            break;
        case Occupant::Badge:
            t.addBadge(0, index);
            break;
        case Occupant::OwnThenForeign:
            t.addPiece(0, index);
            t.addPieceOn(2, 0, index);
            break;
        case Occupant::BadgeThenForeign:
            t.addBadge(0, index);
            t.addPieceOn(2, 0, index);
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
        TestPosition t;
        const int k = t.addPiece(0, tc.location);
        put(t, tc.occupant, tc.occupiedIndex);
        core::analyseThreats(t.p, 0, k, tc.roll);
        EXPECT_EQ(t.piece(0, k).isTargetBefore, tc.before);
        EXPECT_EQ(t.piece(0, k).isTargetAfter, tc.after);
    }
}

TEST(ThreatAnalysis, ReadsThePiecesOwnPathForAnySeat) {
    {
        // Seat 2's square behind its start is index 29 of seat 0's path.
        TestPosition t;
        const int k = t.addPiece(2, 5);
        t.addPiece(0, 29);
        t.p.currentPlayerIndex = 2;
        core::analyseThreats(t.p, 2, k, 6);
        EXPECT_TRUE(t.piece(2, k).isTargetBefore);
        EXPECT_FALSE(t.piece(2, k).isTargetAfter);
    }
    {
        // Seat 1's start square is seat 0's index 17, six behind seat 0's index 23.
        TestPosition t;
        const int k = t.addPiece(0, 23);
        t.addPiece(1, 4);
        core::analyseThreats(t.p, 0, k, 2);
        EXPECT_TRUE(t.piece(0, k).isTargetBefore);
        EXPECT_FALSE(t.piece(0, k).isTargetAfter);
    }
}

TEST(ThreatAnalysis, NeverClearsAFlag) {
    TestPosition t;
    const int k = t.addPiece(0, 30);
    t.piece(0, k).isTargetBefore = true;
    t.piece(0, k).isTargetAfter = true;
    core::analyseThreats(t.p, 0, k, 4);
    EXPECT_TRUE(t.piece(0, k).isTargetBefore);
    EXPECT_TRUE(t.piece(0, k).isTargetAfter);
}

TEST(ThreatAnalysis, OneSquareHoldsAThreatOnlyForAnotherSeatThanTheOneOnTurn) {
    TestPosition t;
    t.addPieceOn(3, 0, 38);
    EXPECT_TRUE(core::holdsThreat(t.p, 0, 38, 0));
    EXPECT_FALSE(core::holdsThreat(t.p, 0, 38, 3)) << "the seat on turn's own piece";
    EXPECT_FALSE(core::holdsThreat(t.p, 0, 37, 0)) << "an empty square";
    EXPECT_EQ(core::threatSquareIndex(3), 61);
    EXPECT_EQ(core::threatSquareIndex(-48), 4);
    EXPECT_EQ(core::threatSquareIndex(-49), -1);
    EXPECT_EQ(core::threatSquareIndex(61), -1);
}

TEST(ThreatAnalysis, CandidatesAreReadForTheRollAndTheSeatOnTurn) {
    TestPosition t;
    t.p.currentPlayerIndex = 3;
    t.p.rolledDice = 5;
    const int k = t.addPiece(3, 30);
    t.addPiece(3, 27);                    // own piece behind the square: no threat
    t.addPieceOn(1, 3, 34);               // behind the destination 35 only
    t.piece(3, k).isTargetBefore = true;  // a stale flag: the reading starts afresh
    const core::SmallList candidates = core::findCandidates(t.p);
    ASSERT_TRUE(candidates.contains(k));
    EXPECT_FALSE(t.piece(3, k).isTargetBefore);
    EXPECT_TRUE(t.piece(3, k).isTargetAfter);
}

}  // namespace
}  // namespace ai
