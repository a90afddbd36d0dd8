#pragma once
// A seat of the match: its pieces, its path and the counters the turn cycle reads.
#include <array>
#include <string>
#include <vector>

#include "core/Position.h"
#include "engine/Element.h"
#include "game/Piece.h"
#include "game/PositionField.h"

namespace board {

class Player : public platform::Cloneable<Player> {
  public:
    // The match the seat belongs to; its pieces get it too.
    PieceHost* host = nullptr;

    // Template data.
    const platform::Element* piece = nullptr;    // the piece template
    std::array<std::string, 4> pieceSpriteList;  // base pictures, by colour
    platform::Element* Board = nullptr;          // where new pieces are first placed

    std::vector<Piece*> pieces;
    Path myPath;
    // The seat's part of the match's position once bound to it.
    FlagField isAI{false};
    FlagField extraMove{false};
    FlagField isActive{true};
    IndexField PiecesInLastPoint{0};
    IndexField PiecesInBase{4};
    IndexField rollCounter{0};
    std::array<int, 8> JokerIndexes = Piece::kJokerIndexes;
    FlagField playerCanMove{true};
    IndexField undoCounter{2};

    // Shows `state` from now on; the pieces created after it show its pieces.
    void bind(core::SeatState& state);
    // Creates the seat's pieces on their base slots, each bound to its piece of the seat.
    void getPiecesToTheScene(const Path& path, int spriteIndex, int playerIndex);
    // The human check: knows blockades, also enables the square's button.
    bool isPieceMoveable(Piece& p, int dice);
    // The computer check: no blockade rule.
    bool isPieceMoveableAI(Piece& p, int dice);

    bool isJoker(int index) const;

  private:
    core::SeatState* state_ = nullptr;
};

}  // namespace board
