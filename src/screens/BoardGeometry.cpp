#include "screens/BoardGeometry.h"

namespace scene {
namespace {

// The 13 loop squares of seat 0's quarter, from its start square; the other quarters are the same
// squares turned by a quarter turn each.
constexpr std::array<Cell, 13> kQuarter = {{
    {6, 13},
    {6, 12},
    {6, 11},
    {6, 10},
    {6, 9},  // up the bottom arm
    {5, 8},
    {4, 8},
    {3, 8},
    {2, 8},
    {1, 8},
    {0, 8},  // out along the left arm
    {0, 7},  // the outer end of the left arm
    {0, 6},
}};

// A quarter turn clockwise about the board's centre, in grid terms.
Cell turn(Cell c, int quarters) {
    for (int i = 0; i < quarters; ++i)
        c = {14 - c.row, c.col};
    return c;
}

}  // namespace

platform::Vec2 BoardGeometry::cellCenter(Cell c) {
    const float half = kBoardSize / 2.0f;
    return {-half + kCellSize * (static_cast<float>(c.col) + 0.5f),
            half - kCellSize * (static_cast<float>(c.row) + 0.5f)};
}

Cell BoardGeometry::loopCell(int i) {
    i = ((i % kLoopSquares) + kLoopSquares) % kLoopSquares;
    return turn(kQuarter[static_cast<std::size_t>(i % 13)], i / 13);
}

int BoardGeometry::loopSquareOf(int seat, int index) {
    const int k = index == 61 ? 51 : index - 4;
    return (seat * kStartSpacing + k) % kLoopSquares;
}

Cell BoardGeometry::homeCell(int seat, int step) {
    return turn({7, 13 - step}, seat);
}

platform::Vec2 BoardGeometry::finishPosition(int seat) {
    // Inside the centre, on the seat's side of it.
    const platform::Vec2 towardSeat = cellCenter(turn({7, 8}, seat));
    return towardSeat * 0.55f;
}

platform::Vec2 BoardGeometry::baseCenter(int seat) {
    const Cell corner = turn({0, 9}, seat);  // top-left cell of seat 0's 6 x 6 base area
    platform::Vec2 a = cellCenter(corner), b = cellCenter(turn({5, 14}, seat));
    return (a + b) * 0.5f;
}

platform::Vec2 BoardGeometry::baseSlotPosition(int seat, int slot) {
    static constexpr platform::Vec2 offsets[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const float d = kCellSize * 1.1f;
    const auto o = offsets[slot & 3];
    return baseCenter(seat) + platform::Vec2{o.x * d, o.y * d};
}

}  // namespace scene
