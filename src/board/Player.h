#pragma once
// A seat of the match: its pieces, its path and the counters the turn cycle reads.
#include <array>
#include <string>
#include <vector>

#include "board/Piece.h"
#include "platform/Element.h"

namespace board {

class Player : public platform::Cloneable<Player> {
  public:
    // Template data.
    const platform::Element* piece = nullptr;    // the piece template
    std::array<std::string, 4> pieceSpriteList;  // base pictures, by colour
    platform::Element* Board = nullptr;          // where new pieces are first placed

    std::vector<Piece*> pieces;
    Path myPath;
    bool isAI = false;
    bool extraMove = false;
    bool isActive = true;
    int PiecesInLastPoint = 0;
    int PiecesInBase = 4;
    int rollCounter = 0;
    std::array<int, 8> JokerIndexes = Piece::kJokerIndexes;
    bool playerCanMove = true;
    int undoCounter = 2;

    void getPiecesToTheScene(const Path& path, int spriteIndex, int playerIndex);
    // The human check: knows blockades, also enables the square's button.
    bool isPieceMoveable(Piece& p, int dice);
    // The computer check: no blockade rule.
    bool isPieceMoveableAI(Piece& p, int dice);

    bool isJoker(int index) const;
};

}  // namespace board
