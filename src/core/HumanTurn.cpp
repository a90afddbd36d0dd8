/*
 * Works out a human seat's turn: which pieces can move, whether the move plays itself, and how a
 * played move is taken back. Undo relies on the seat on turn and rolledDice, so it must run before
 * the turn passes or another value is rolled.
 */
#include "core/HumanTurn.h"

namespace core {

SmallList humanCandidates(const Position& p) {
    SmallList candidates;
    for (int k = 0; k < kPiecesPerSeat; ++k)
        if (isMoveableHuman(p, p.currentPlayerIndex, k, p.rolledDice)) candidates.add(k);
    return candidates;
}

bool allOnOneSquare(const Position& p, const SmallList& candidates) {
    const int s = p.currentPlayerIndex;
    for (int i = 1; i < candidates.size(); ++i)
        if (p.piece(s, candidates[i]).currentLocationIndex !=
            p.piece(s, candidates[0]).currentLocationIndex)
            return false;
    return true;
}

int forcedMove(const Position& p, const SmallList& candidates) {
    // An empty list gives -1 too, so the caller tests for that before reading -1 as a choice left
    // to the player.
    if (candidates.empty()) return -1;
    if (candidates.size() == 1 || allOnOneSquare(p, candidates)) return candidates[0];
    return -1;
}

void noHumanMove(Position& p, bool againstComputer) {
    SeatState& seat = p.current();
    // Counts turns stuck with every piece in the base; at 3 the next roll is a certain six.
    if (againstComputer && seat.PiecesInBase == kPiecesPerSeat) ++seat.rollCounter;
    seat.extraMove = false;
}

bool offersUndo(const Position& p, bool undoOn, const MoveResult& move, bool forcedOnOneSquare) {
    const SeatState& seat = p.current();
    if (!undoOn || seat.isAI || seat.undoCounter <= 0) return false;
    const bool plainWalk = !move.leftBase && !move.captured;
    // With all candidates on one square, a plain walk gets no undo; leaving the base or capturing
    // still can.
    return !(plainWalk && forcedOnOneSquare);
}

Restacked undoMove(Position& p, int piece, const MoveResult& move) {
    Restacked done;
    const int s = p.currentPlayerIndex;
    SeatState& seat = p.current();
    --seat.undoCounter;
    const int index = p.piece(s, piece).currentLocationIndex;
    // A piece on 20 after a 5 goes back to 15.
    const int back = index - p.rolledDice;
    if (move.leftBase) {
        ++seat.PiecesInBase;
        p.put(s, piece, p.piece(s, piece).startingPositionIndex);
        done.restack(p, s, kStartIndex);
    } else if (move.captured) {
        seat.extraMove = false;
        const int ts = seatOf(move.target);
        p.put(ts, pieceOf(move.target), move.targetFrom);
        --p.seat(ts).PiecesInBase;
        p.put(s, piece, back);
    } else if (back >= 0) {
        p.put(s, piece, back);
        done.restack(p, s, index);
        done.restack(p, s, back);
    }
    return done;
}

Restacked restackForReplay(Position& p, int piece) {
    Restacked done;
    const int s = p.currentPlayerIndex;
    const int index = p.piece(s, piece).currentLocationIndex;
    if (index >= kStartIndex) {
        done.restack(p, s, index);
        // The piece must not have moved yet: on 15 with a 5, this is square 20.
        done.restack(p, s, index + p.rolledDice);
    } else {
        done.restack(p, s, kStartIndex);
    }
    return done;
}

}  // namespace core
