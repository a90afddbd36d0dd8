#include "game/ScenePosition.h"

namespace board {

core::Occupant occupantOf(const platform::Element& e) {
    if (const Piece* p = pieceOf(&e))
        return core::pieceOccupant(p->playerIndex & 3, p->startingPositionIndex & 3);
    // Badges are named "badge<seat>"; their seat never matters to a rule.
    const int seat = e.name.size() == 6 && e.name.starts_with("badge") ? (e.name[5] - '0') & 3 : 0;
    return core::badgeOccupant(seat);
}

void readSquare(core::Square& out, const platform::Element& square) {
    out.clear();
    for (std::size_t i = 0; i < square.childCount(); ++i)
        out.add(occupantOf(*square.child(i)));
}

void readPath(core::Position& p, int seat, const Path& path) {
    const std::size_t n = std::min<std::size_t>(path.size(), core::kPathLength);
    for (std::size_t i = 0; i < n; ++i)
        if (path[i] != nullptr)
            readSquare(p.square(core::squareAt(seat, static_cast<int>(i))), *path[i]);
}

core::PieceState stateOf(const Piece& piece) {
    core::PieceState s;
    s.currentLocationIndex = static_cast<std::int8_t>(piece.currentLocationIndex);
    s.startingPositionIndex = static_cast<std::int8_t>(piece.startingPositionIndex);
    s.pieceInJokerIndex = piece.pieceInJokerIndex;
    s.canGoJokerIndex = piece.canGoJokerIndex;
    s.isTargetBefore = piece.isTargetBefore;
    s.isTargetAfter = piece.isTargetAfter;
    s.isMoved = piece.isMoved;
    s.moveablePieceWeight = static_cast<std::int8_t>(piece.moveablePieceWeight);
    return s;
}

}  // namespace board
