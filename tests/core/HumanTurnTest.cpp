// The human seat's turn on positions: the moves that play themselves, the turns stuck in the base,
// when an undo is offered and what taking a move back restores.
#include <gtest/gtest.h>

#include <string>

#include "core/HumanTurn.h"
#include "core/Invariants.h"

namespace {

using core::Position;

// Seat 0 human against seat 2 in Master (every piece in its base), undo counters full.
Position humanAgainstComputer() {
    Position p = Position::setUp(Position::kMaster, 2);
    p.seat(0).isAI = false;
    return p;
}

// Puts a piece on index `index` of its own path, keeping the base count in step.
void place(Position& p, int seat, int piece, int index) {
    const bool wasInBase = p.piece(seat, piece).currentLocationIndex < core::kStartIndex;
    if (index < core::kStartIndex) index = p.piece(seat, piece).startingPositionIndex;
    p.put(seat, piece, index);
    p.seat(seat).PiecesInBase = static_cast<std::int8_t>(p.seat(seat).PiecesInBase +
                                                         (index < core::kStartIndex) - wasInBase);
}

TEST(HumanTurn, MovesPlayThemselvesWhenThereIsNothingToChoose) {
    struct Case {
        const char* name;
        int roll;
        std::vector<int> indexes;  // seat 0's pieces 0.. on the board, the rest in the base
        int forced;                // -1: the human chooses
    };
    const Case cases[] = {
        {"NoCandidate", 3, {}, -1},
        {"OnlyOne", 3, {20}, 0},
        {"OnlyOneLeavesTheBase", 6, {58, 58, 58}, 3},
        {"TwoOnOneSquare", 3, {20, 20}, 0},
        {"TwoApart", 3, {20, 30}, -1},
        {"ASixAlsoOffersTheBase", 6, {20, 20}, -1},
    };
    for (const Case& c : cases) {
        Position p = humanAgainstComputer();
        for (std::size_t k = 0; k < c.indexes.size(); ++k)
            place(p, 0, static_cast<int>(k), c.indexes[k]);
        p.rolledDice = static_cast<std::int8_t>(c.roll);
        const core::SmallList candidates = core::humanCandidates(p);
        EXPECT_EQ(core::forcedMove(p, candidates), c.forced) << c.name;
    }
}

TEST(HumanTurn, TheCandidatesKeepTheBlockadeRule) {
    Position p = humanAgainstComputer();
    place(p, 0, 0, 20);
    place(p, 0, 1, 30);
    // Two pieces of seat 2 on seat 0's index 23, an ordinary square: a blockade for the human.
    place(p, 2, 0, 49);
    place(p, 2, 1, 49);
    ASSERT_EQ(p.squareOnPath(0, 23).count, 2);
    p.rolledDice = 3;
    const core::SmallList candidates = core::humanCandidates(p);
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates[0], 1);
    EXPECT_EQ(core::forcedMove(p, candidates), 1);
}

TEST(HumanTurn, TheThirdTurnStuckInTheBaseAgainstTheComputerDrawsASix) {
    Position p = humanAgainstComputer();
    core::Rng rng(7);
    for (int turn = 1; turn <= 2; ++turn) {
        core::noHumanMove(p, true);
        EXPECT_EQ(p.current().rollCounter, turn);
    }
    p.current().extraMove = true;
    core::noHumanMove(p, true);
    EXPECT_FALSE(p.current().extraMove) << "no move, no extra roll";
    ASSERT_EQ(p.current().rollCounter, 3);
    EXPECT_EQ(core::drawRoll(p, core::bannedValues(p), rng), 6);
    EXPECT_EQ(p.current().rollCounter, 0);

    // Not counted with a piece out, nor between people sharing the device.
    place(p, 0, 0, 20);
    core::noHumanMove(p, true);
    EXPECT_EQ(p.current().rollCounter, 0);
    Position local = humanAgainstComputer();
    core::noHumanMove(local, false);
    EXPECT_EQ(local.current().rollCounter, 0);
}

TEST(HumanTurn, AnUndoIsOfferedAfterAHumanMoveWithUndosLeft) {
    struct Case {
        const char* name;
        bool undoOn, computer;
        int undosLeft;
        bool leftBase, captured, forcedOnOneSquare;
        bool offered;
    };
    const Case cases[] = {
        {"Walk", true, false, 2, false, false, false, true},
        {"SwitchedOff", false, false, 2, false, false, false, false},
        {"ComputerSeat", true, true, 2, false, false, false, false},
        {"NoneLeft", true, false, 0, false, false, false, false},
        {"ForcedWalkOnOneSquare", true, false, 1, false, false, true, false},
        {"ForcedCaptureOnOneSquare", true, false, 1, false, true, true, true},
        {"LeavingTheBase", true, false, 1, true, false, false, true},
    };
    for (const Case& c : cases) {
        Position p = humanAgainstComputer();
        p.seat(0).isAI = c.computer;
        p.seat(0).undoCounter = static_cast<std::int8_t>(c.undosLeft);
        core::MoveResult move;
        move.leftBase = c.leftBase;
        move.captured = c.captured;
        EXPECT_EQ(core::offersUndo(p, c.undoOn, move, c.forcedOnOneSquare), c.offered) << c.name;
    }
}

// Each kind of move, made and taken back: the board is as before the move, an undo is used up,
// and the same roll is there to be played again.
TEST(HumanTurn, TakingAMoveBackRestoresTheBoard) {
    struct Case {
        const char* name;
        int roll;
        bool capture;
        int mover;  // seat 0's piece that moves
    };
    const Case cases[] = {
        {"LeavesTheBase", 6, false, 2},
        {"Walks", 3, false, 0},
        {"Captures", 3, true, 0},
    };
    for (const Case& c : cases) {
        Position p = humanAgainstComputer();
        place(p, 0, 0, 20);
        place(p, 0, 1, 30);
        if (c.capture) place(p, 2, 0, 49);  // seat 0's index 23
        p.rolledDice = static_cast<std::int8_t>(c.roll);
        const Position before = p;

        const core::MoveResult move = core::makeMove(p, c.mover);
        ASSERT_EQ(move.captured, c.capture) << c.name;
        if (c.capture) {
            ASSERT_EQ(p.piece(2, 0).currentLocationIndex, 0) << c.name;
            ASSERT_TRUE(p.current().extraMove) << c.name;
        }
        core::undoMove(p, c.mover, move);
        core::restackForReplay(p, c.mover);

        EXPECT_EQ(p.current().undoCounter, before.current().undoCounter - 1) << c.name;
        EXPECT_FALSE(p.current().extraMove) << c.name << ": a withdrawn capture earns no roll";
        EXPECT_EQ(p.rolledDice, c.roll) << c.name;
        for (int s : {0, 2}) {
            EXPECT_EQ(p.seat(s).PiecesInBase, before.seat(s).PiecesInBase) << c.name;
            for (int k = 0; k < core::kPiecesPerSeat; ++k)
                EXPECT_EQ(p.piece(s, k).currentLocationIndex,
                          before.piece(s, k).currentLocationIndex)
                    << c.name << " seat " << s << " piece " << k;
        }
        for (int id = 0; id < core::kSquareCount; ++id)
            EXPECT_EQ(p.square(id), before.square(id)) << c.name << " " << core::squareName(id);
        const auto faults = core::checkPosition(p);
        EXPECT_TRUE(faults.empty()) << c.name << ": " << faults.front();
        EXPECT_EQ(core::humanCandidates(p).size(), core::humanCandidates(before).size()) << c.name;
    }
}

// Taken back from a crowded square, the square is laid out again as the game lays out any
// square it leaves: pieces by seat, one badge per seat.
TEST(HumanTurn, AWalkTakenBackRestacksTheSquaresItTouched) {
    Position p = humanAgainstComputer();
    place(p, 0, 0, 20);
    place(p, 0, 1, 23);
    place(p, 2, 0, 49);  // seat 0's index 23, before seat 0's own piece there
    place(p, 2, 1, 49);
    p.rolledDice = 3;
    const core::MoveResult move = core::makeMove(p, 0);
    ASSERT_FALSE(move.captured) << "its own piece stands there";
    const core::Restacked restacked = core::undoMove(p, 0, move);
    ASSERT_EQ(restacked.count, 2);
    EXPECT_EQ(restacked[0], core::squareAt(0, 23));
    EXPECT_EQ(restacked[1], core::squareAt(0, 20));
    const core::Square& left = p.squareOnPath(0, 23);
    ASSERT_EQ(left.count, 5);
    EXPECT_EQ(left[0], core::pieceOccupant(0, 1));
    EXPECT_EQ(left[1], core::pieceOccupant(2, 0));
    EXPECT_EQ(left[2], core::pieceOccupant(2, 1));
    EXPECT_EQ(left[3], core::badgeOccupant(0));
    EXPECT_EQ(left[4], core::badgeOccupant(2));
    EXPECT_EQ(p.piece(0, 0).currentLocationIndex, 20);
}

}  // namespace
