/*
 * Names a square by the id range it falls in, testing the ranges from lowest to highest.
 */
#include "core/Board.h"

namespace core {

std::string squareName(int square) {
    if (square < kFirstBaseSquare) return "L" + std::to_string(square);
    if (square < kFirstHomeSquare) {
        // Id 58 gives k = 6, hence "B1.2".
        const int k = square - kFirstBaseSquare;
        return "B" + std::to_string(k / 4) + "." + std::to_string(k % 4);
    }
    if (square < kFirstFinishSquare) {
        const int k = square - kFirstHomeSquare;
        return "H" + std::to_string(k / 5) + "." + std::to_string(k % 5);
    }
    return "F" + std::to_string(square - kFirstFinishSquare);
}

}  // namespace core
