#include "ai/ThreatAnalysis.h"

#include <cstddef>

#include "match/GameManager.h"

namespace ai {

namespace {

constexpr int kBehindStartIndex = 61;
constexpr int kBehindStartPosition = 3;
constexpr int kLoopLength = 52;
constexpr int kStartIndex = 4;
constexpr int kFinishIndex = 60;

const platform::Element* squareAt(const board::Piece& piece, int position) {
    const int index = threatSquareIndex(position);
    if (index < 0 || static_cast<std::size_t>(index) >= piece.myPath.size()) return nullptr;
    return piece.myPath[static_cast<std::size_t>(index)];
}

bool holdsThreat(const board::Piece& piece, int position, int currentPlayerIndex) {
    const platform::Element* square = squareAt(piece, position);
    if (square == nullptr) return false;
    // The seat's own pieces never stand behind their start square, so anything there is foreign.
    if (position == kBehindStartPosition) return square->childCount() > 0;
    for (std::size_t i = 0; i < square->childCount(); ++i) {
        // Badges are no pieces and never count here.
        const board::Piece* other = board::pieceOf(square->child(i));
        if (other != nullptr && other->playerIndex != currentPlayerIndex) return true;
    }
    return false;
}

}  // namespace

int threatSquareIndex(int position) {
    if (position == kBehindStartPosition) return kBehindStartIndex;
    if (position >= kStartIndex) return position <= kFinishIndex ? position : -1;
    const int index = position + kLoopLength;
    return index >= kStartIndex ? index : -1;
}

void isTargetBefore(int currentPositionBeforeDice, board::Piece& piece, int currentPlayerIndex) {
    if (holdsThreat(piece, currentPositionBeforeDice, currentPlayerIndex))
        piece.isTargetBefore = true;
}

void isTargetAfter(int newPositionAfterDice, board::Piece& piece, int currentPlayerIndex) {
    if (holdsThreat(piece, newPositionAfterDice, currentPlayerIndex)) piece.isTargetAfter = true;
}

void isPieceTarget(board::Piece& piece, int rolledDice, int currentPlayerIndex) {
    const int c = piece.currentLocationIndex;
    for (int n = -1; n >= -6; --n) {
        isTargetBefore(c + n, piece, currentPlayerIndex);
        isTargetAfter(c + rolledDice + n, piece, currentPlayerIndex);
    }
}

void isPieceTarget(board::Piece& piece, const match::GameManager& gm) {
    isPieceTarget(piece, gm.rolledDice, gm.currentPlayerIndex);
}

}  // namespace ai
