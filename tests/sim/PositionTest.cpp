// The position as a value: set-up, the occupant order the rules read, stacks and badges, copies,
// and the checks that find a damaged position.
#include <gtest/gtest.h>

#include "core/Invariants.h"
#include "core/Position.h"
#include "core/Rules.h"
#include "sim/ComputerMatch.h"

namespace {

using core::badgeOccupant;
using core::pieceOccupant;
using core::Position;
using core::Square;

std::vector<core::Occupant> occupants(const core::Square& sq) {
    return {sq.occupants.begin(), sq.occupants.begin() + sq.count};
}

// The occupants of square `sq` once `seat`, having rolled `roll`, is tidied as the turn cycle
// tidies it (noting nothing).
std::vector<core::Occupant> afterTidy(Position& p, int seat, int roll, int sq) {
    p.currentPlayerIndex = static_cast<std::int8_t>(seat);
    p.rolledDice = static_cast<std::int8_t>(roll);
    core::tidyAfterAction(p, nullptr);
    return occupants(p.square(sq));
}

TEST(Position, SetUpPutsEachModesPiecesOnTheStartSquares) {
    struct Case {
        int mode, players, out;
    };
    for (const Case c : {Case{0, 4, 4}, Case{1, 3, 2}, Case{2, 2, 0}}) {
        const Position p = Position::setUp(c.mode, c.players);
        EXPECT_TRUE(core::checkPosition(p).empty());
        for (int s = 0; s < 4; ++s) {
            if (!p.seat(s).isActive) continue;
            EXPECT_EQ(p.seat(s).PiecesInBase, 4 - c.out);
            const auto& start = p.squareOnPath(s, core::kStartIndex);
            // Four of a seat carry its badge after them.
            EXPECT_EQ(start.count, c.out + (c.out >= 3 ? 1 : 0)) << c.mode;
            if (c.out == 4) {
                EXPECT_EQ(start[4], badgeOccupant(s));
            }
        }
        EXPECT_EQ(p.seat(1).isActive, c.players == 4);
        EXPECT_EQ(p.seat(3).isActive, c.players >= 3);
    }
}

// An arrival is the square's last occupant; a restack groups the pieces by seat and lists one
// badge per seat after them; leaving drops below three and the badges go.
TEST(Position, RestackGroupsBySeatAndBadgesFollow) {
    Position p = Position::setUp(Position::kMaster, 4);
    // Seat 1's index 11 and seat 0's index 24 name the same loop square.
    ASSERT_EQ(core::squareAt(1, 11), core::squareAt(0, 24));
    const int sq = core::squareAt(0, 24);
    p.put(1, 0, 11);
    p.put(0, 2, 24);
    p.put(1, 3, 11);
    EXPECT_EQ(occupants(p.square(sq)),
              (std::vector<core::Occupant>{pieceOccupant(1, 0), pieceOccupant(0, 2),
                                           pieceOccupant(1, 3)}));
    p.restack(sq);
    EXPECT_EQ(
        occupants(p.square(sq)),
        (std::vector<core::Occupant>{pieceOccupant(0, 2), pieceOccupant(1, 0), pieceOccupant(1, 3),
                                     badgeOccupant(0), badgeOccupant(1)}));
    p.put(0, 2, 30);
    p.restack(sq);
    EXPECT_EQ(occupants(p.square(sq)),
              (std::vector<core::Occupant>{pieceOccupant(1, 0), pieceOccupant(1, 3)}));
    EXPECT_EQ(p.square(sq).badges, 0);
}

// A restack lays a square out once; a piece that arrives or leaves afterwards has it laid out
// again by the next restack, and a tidy finds such a square among the seat's.
TEST(Position, ASquareChangedAfterItsRestackIsRestackedAgain) {
    Position p = Position::setUp(Position::kMaster, 4);
    const int sq = core::squareAt(0, 24);
    p.put(1, 0, 11);
    p.put(0, 2, 24);
    p.put(1, 3, 11);
    p.restack(sq);
    EXPECT_FALSE(p.anyUntidy());
    p.put(0, 1, 24);  // arrives last, after the badges
    EXPECT_TRUE(p.anyUntidy());
    EXPECT_EQ(
        afterTidy(p, 0, 3, sq),
        (std::vector<core::Occupant>{pieceOccupant(0, 2), pieceOccupant(0, 1), pieceOccupant(1, 0),
                                     pieceOccupant(1, 3), badgeOccupant(0), badgeOccupant(1)}));
    EXPECT_FALSE(p.anyUntidy());
    p.put(1, 3, 20);  // leaves
    p.restack(sq);
    EXPECT_EQ(
        occupants(p.square(sq)),
        (std::vector<core::Occupant>{pieceOccupant(0, 2), pieceOccupant(0, 1), pieceOccupant(1, 0),
                                     badgeOccupant(0), badgeOccupant(1)}));
}

// A position whose squares are written directly (a stored match read back) equals the one it
// was read from, whatever restacks that one saw, and is told by recount which squares a restack
// would change, so the next tidy lays them out.
TEST(Position, ATidyLaysOutSquaresWrittenDirectlyOnceRecounted) {
    Position played = Position::setUp(Position::kQuick, 4);  // start squares restacked
    played.put(0, 0, 20);
    played.put(1, 0, 7);
    played.put(0, 1, 20);
    const int sq = core::squareAt(0, 20);
    ASSERT_EQ(sq, core::squareAt(1, 7));
    Position read = Position::setUp(Position::kQuick, 4);
    read.seats = played.seats;
    for (Square& s : read.squares)
        s.clear();
    for (int id = 0; id < core::kSquareCount; ++id)
        for (int i = 0; i < played.square(id).count; ++i)
            read.square(id).add(played.square(id)[i]);
    read.recount();
    EXPECT_EQ(read, played);
    EXPECT_TRUE(read.anyUntidy());
    EXPECT_EQ(
        afterTidy(read, 1, 2, sq),
        (std::vector<core::Occupant>{pieceOccupant(0, 0), pieceOccupant(0, 1), pieceOccupant(1, 0),
                                     badgeOccupant(0), badgeOccupant(1)}));
}

// A copy is an independent value: playing on it leaves the original as it was.
TEST(Position, ACopyIsItsOwnValue) {
    core::ComputerMatch match;
    core::MatchTime time;
    core::MatchSetup setup;
    setup.seed = 9;
    match.play(setup, time);
    const Position ended = match.position();
    Position copy = ended;
    EXPECT_EQ(copy, ended);
    copy.put(0, 0, 0);
    copy.put(0, 0, 30);
    EXPECT_NE(copy, ended);
    EXPECT_TRUE(ended.GameEnd);
    EXPECT_TRUE(core::checkPosition(ended).empty());
}

TEST(Position, TheChecksFindAPieceOffItsSquareAndABadgeOverTooFewPieces) {
    Position p = Position::setUp(Position::kClassic, 2);
    p.piece(0, 0).currentLocationIndex = 10;  // moved without its occupant
    p.square(core::squareAt(0, 20)).add(badgeOccupant(2));
    const auto faults = core::checkPosition(p);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("seat 0 piece 0 is not on the square of index 10"), std::string::npos);
    EXPECT_NE(faults[1].find("has a badge over 0 pieces"), std::string::npos);
}

}  // namespace
