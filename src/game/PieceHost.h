#pragma once
// What a piece and its seat ask of the match they belong to. The match implements it and hands
// it to the seats it creates; the board includes nothing of the match. The piece's steps of a
// move (the Part-named routines) are the match's presentation of what its driver decided: the
// piece names them, the host runs them.
#include "core/Position.h"
#include "engine/Routine.h"

namespace board {

class Piece;

class PieceHost {
  public:
    virtual ~PieceHost() = default;

    // ---- what the board reads ----
    virtual const core::Position& position() const = 0;
    virtual int colourOf(int seat) const = 0;
    virtual Piece& pieceFor(core::Occupant piece) const = 0;
    virtual int gameSpeed() const = 0;  // 0..2
    // Restacks the square at `index` of `seat`'s path in the position and shows it; shows one.
    virtual void restackOnPath(int seat, int index) = 0;
    virtual void showSquare(int square) = 0;
    // A piece the seat on turn may move is offered (listed, its button on).
    virtual void offer(Piece& piece) = 0;

    // ---- a move, as the match shows it ----
    virtual void pieceTapped(Piece& piece) = 0;
    virtual void getPieceOutOfBase(Piece& piece) = 0;
    virtual void AIMakeMove(Piece& piece) = 0;
    virtual platform::Routine Step(Piece& piece, int dice) = 0;
    virtual void stepped(Piece& piece) = 0;
    virtual platform::Routine endOfMovement(Piece& piece) = 0;
    virtual void newEat(Piece& piece) = 0;
    virtual platform::Routine skullSequenceNew(Piece& piece) = 0;
    virtual platform::Routine moveforbase(Piece& piece) = 0;
    virtual platform::Routine WaitForUndo(Piece& piece) = 0;
    virtual platform::Routine undoTimer(Piece& piece) = 0;
    virtual platform::Routine undoCounterText(Piece& piece) = 0;
    virtual void stopCounterRoutines(Piece& piece) = 0;
};

}  // namespace board
