#pragma once
// The board as numbers: every square has an id, and each seat's path of 62 indexes names squares.
// Path indexes: 0..3 the seat's base slots, 4 its start square, 4..54 the shared loop, 55..59 its
// home column, 60 its finish square, 61 the loop square just behind its start square.
#include <array>
#include <cstdint>
#include <string>

namespace core {

constexpr int kSeats = 4;
constexpr int kPiecesPerSeat = 4;
constexpr int kPathLength = 62;
constexpr int kStartIndex = 4;
constexpr int kLastLoopIndex = 54;
constexpr int kFinishIndex = 60;
constexpr int kBehindStartIndex = 61;
constexpr int kLoopSquares = 52;
constexpr int kStartSpacing = 13;

// Square ids: the loop 0..51, then base slots, home columns and finish squares by seat.
constexpr int kFirstBaseSquare = kLoopSquares;
constexpr int kFirstHomeSquare = kFirstBaseSquare + kSeats * 4;
constexpr int kFirstFinishSquare = kFirstHomeSquare + kSeats * 5;
constexpr int kSquareCount = kFirstFinishSquare + kSeats;

// Safe squares, as path indexes; the same loop squares for every seat.
constexpr std::array<int, 8> kSafeIndexes = {4, 12, 17, 25, 30, 38, 43, 51};

constexpr std::uint64_t makeSafeIndexSet() {
    std::uint64_t set = 0;
    for (int s : kSafeIndexes)
        set |= std::uint64_t{1} << s;
    return set;
}
inline constexpr std::uint64_t kSafeIndexSet = makeSafeIndexSet();

constexpr bool isSafeIndex(int index) {
    return index >= 0 && index < 64 && ((kSafeIndexSet >> index) & 1) != 0;
}

// Loop squares as a set: bit i is loop square i (0..51).
using LoopSet = std::uint64_t;
constexpr LoopSet kWholeLoop = (LoopSet{1} << kLoopSquares) - 1;
constexpr LoopSet loopBit(int square) {
    return LoopSet{1} << square;
}
// Turns a set so that loop square `from` (0..51) comes to bit 0.
constexpr LoopSet turnLoop(LoopSet set, int from) {
    return ((set >> from) | (set << (kLoopSquares - from))) & kWholeLoop;
}
// The set as `seat` sees it: bit k is the loop square k steps past its start square (path
// index 4 + k; bit 51 is the square behind the start).
constexpr LoopSet seatView(LoopSet set, int seat) {
    return turnLoop(set, seat * kStartSpacing % kLoopSquares);
}

// The loop square (0..51) that index `index` (4..54 or 61) of `seat`'s path names.
constexpr int loopSquareOf(int seat, int index) {
    const int k = index == kBehindStartIndex ? kLoopSquares - 1 : index - kStartIndex;
    return (seat * kStartSpacing + k) % kLoopSquares;
}

constexpr int squareOfIndex(int seat, int index) {
    if (index < kStartIndex) return kFirstBaseSquare + seat * 4 + index;
    if (index <= kLastLoopIndex || index == kBehindStartIndex) return loopSquareOf(seat, index);
    if (index < kFinishIndex) return kFirstHomeSquare + seat * 5 + (index - 55);
    return kFirstFinishSquare + seat;
}

using PathTable = std::array<std::array<std::uint8_t, kPathLength>, kSeats>;

constexpr PathTable makePathTable() {
    PathTable t{};
    for (int s = 0; s < kSeats; ++s)
        for (int i = 0; i < kPathLength; ++i)
            t[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(squareOfIndex(s, i));
    return t;
}

inline constexpr PathTable kPaths = makePathTable();

// The square at index `index` of `seat`'s path; the index must lie in 0..61.
constexpr int squareAt(int seat, int index) {
    return kPaths[static_cast<std::size_t>(seat)][static_cast<std::size_t>(index)];
}

// The scene's name of a square: "L<i>", "B<s>.<k>", "H<s>.<j>" or "F<s>".
std::string squareName(int square);

}  // namespace core
