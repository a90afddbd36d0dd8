#pragma once
// One piece of a seat: where it stands on its path, and the chain of timed steps that moves it
// (leaving the base, the walk, the arrival rules, the capture and the walk back of the captured
// piece), plus the stack layout of the squares it touches.
#include <array>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Position.h"
#include "core/Timing.h"
#include "engine/Element.h"
#include "engine/Tween.h"
#include "game/PieceHost.h"
#include "game/PositionField.h"

namespace board {

using Path = std::vector<platform::Element*>;

class Piece : public platform::Cloneable<Piece> {
  public:
    static constexpr std::array<int, 8> kJokerIndexes = core::kSafeIndexes;
    static constexpr int kFinishIndex = core::kFinishIndex;
    // Seconds by game speed: views of the match core's timing tables (the one copy).
    static constexpr const std::array<double, 3>& stepWait = core::kStepWait;
    static constexpr const std::array<double, 3>& skullWait = core::kSkullWait;
    static constexpr const std::array<double, 3>& moveFromBaseWait = core::kMoveFromBaseWait;
    static constexpr int kJumpId = 10;
    static constexpr int kSkullId = 33;
    static constexpr int kWalkBackId = 34;

    // The match the piece belongs to (set by its seat); copied pieces get it from their seat.
    PieceHost* host = nullptr;

    // Template data (copied with the template).
    const platform::Element* stackPiece = nullptr;  // the stack badge template
    std::array<std::string, 4> newPieces;           // board pictures, by colour
    std::array<std::string, 4> miniPieces;          // small pictures for crowded squares
    std::array<std::string, 4> stackPieceSprites;   // badge backgrounds
    platform::Element* skull = nullptr;             // the capture marker

    // State: the piece's part of the match's position once bound to it.
    IndexField currentLocationIndex;
    IndexField startingPositionIndex;
    int playerIndex = 0;
    FlagField isMoved;
    bool canMove = false;
    FlagField isTargetBefore;
    FlagField isTargetAfter;
    FlagField pieceInJokerIndex;
    FlagField canGoJokerIndex;
    IndexField moveablePieceWeight;
    Path myPath;
    std::string baseSprite;
    Piece* targetPiece = nullptr;
    std::array<int, 8> JokerIndexes = kJokerIndexes;

    // Running routines and sequences the undo may stop.
    platform::RoutineHandle cr, skullCr, moveForBaseCr, undoTimerCr, undoCounterTextCr;
    platform::TweenRef sw, twd;

    void onInstantiated() override;
    // Shows `state` from now on: the piece is the view of that piece of the position.
    void bind(core::PieceState& state);

    // Moves: the driver makes them (GameManager::startMove); these show them with the match
    // core's timing tables, then hand on.
    // Whether the roll takes this piece out of its base (else it walks the roll).
    bool leavesBase() const;
    void PieceButtonMove();
    void getPieceOutOfBase();
    void AIMakeMove();
    platform::Routine Step(int dice);
    void dotweenStep(int nextIndex);
    platform::Routine endOfMovement();
    void Move();
    void newEat();
    platform::Routine skullSequenceNew();
    platform::Routine moveforbase();
    void stopRoutines();
    void stopCounterRoutines();
    // The undo window after a human move.
    platform::Routine WaitForUndo();
    platform::Routine undoTimer();
    platform::Routine undoCounterText();

    // Stacks.
    // Restacks the square at `location` of the piece's path in the match's position and shows it.
    void newStack(int location);
    // Lays `square` out as the position's `occupants` stand: one or two pieces full size (a pair
    // side by side), a stack as small pieces by seat with one badge per seat present.
    void showStack(platform::Element& square, const core::Square& occupants);
    static void clearBadges(platform::Element& square);
    // Restacks the squares the rules name after this piece's action: where it stands and, after a
    // walk, where it set out from.
    void restackAfter(bool walked);
    void clearInstantiatedBars(int location);

    // Puts the piece on `square` as its last occupant, where it stands now (a tween moves it).
    void putOn(platform::Element& square);
    // Puts the piece on `square` as its last occupant, at the square's centre.
    void placeOn(platform::Element& square);
    platform::Element& square() const {
        return *myPath[static_cast<std::size_t>(currentLocationIndex)];
    }
    bool isInBase() const { return currentLocationIndex <= 3; }
    int colour() const;
    bool isJoker(int index) const;
    void showPicture(const std::string& sprite);
};

// The piece an occupant of a square belongs to, or null for a badge.
Piece* pieceOf(const platform::Element* occupant);

}  // namespace board
