#pragma once
// Where every square of the board lies, in board units (the board is 1000 units wide, centred on
// the origin, y upward, a 15 x 15 grid). Seat s's base, start square and home column sit in
// corner s: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; pieces travel clockwise.
#include <array>

#include "engine/Math.h"

namespace scene {

struct Cell {
    int col;  // 0 left .. 14 right
    int row;  // 0 top .. 14 bottom
};

class BoardGeometry {
  public:
    static constexpr float kBoardSize = 1000.0f;
    static constexpr float kCellSize = kBoardSize / 15.0f;
    static constexpr int kLoopSquares = 52;
    static constexpr int kPathLength = 62;
    static constexpr int kStartSpacing = 13;

    static platform::Vec2 cellCenter(Cell c);
    // Loop square i (0..51), counted from seat 0's start square in the direction of travel.
    static Cell loopCell(int i);
    // The loop square that index `index` (4..54 or 61) of seat `seat`'s path names.
    static int loopSquareOf(int seat, int index);
    static Cell homeCell(int seat, int step);  // step 0..4 = indexes 55..59
    static platform::Vec2 finishPosition(int seat);
    static platform::Vec2 baseSlotPosition(int seat, int slot);
    // Centre of the seat's base area (its corner of the board).
    static platform::Vec2 baseCenter(int seat);
};

}  // namespace scene
