#pragma once
// A hand-arranged position: pieces and stack badges put on squares one by one, in the order a
// case needs, with every piece's number its base slot.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "core/Board.h"
#include "core/Position.h"

namespace ai::testing {

class TestPosition {
  public:
    TestPosition() {
        for (int s = 0; s < core::kSeats; ++s)
            for (int k = 0; k < core::kPiecesPerSeat; ++k)
                p.piece(s, k).startingPositionIndex = static_cast<std::int8_t>(k);
    }

    // A piece of `seat` on index `index` of its own path: in the base the piece of that slot,
    // elsewhere the seat's highest-numbered piece not yet placed (the low numbers stay free for
    // the base slots). Returns its number.
    int addPiece(int seat, int index) {
        const int k = index < core::kStartIndex ? index : nextFree(seat);
        place(seat, k, index);
        return k;
    }
    // A piece of `seat` on the square at index `onIndex` of `onSeat`'s path.
    int addPieceOn(int seat, int onSeat, int onIndex) {
        const int square = core::squareAt(onSeat, onIndex);
        for (int i = 0; i < core::kPathLength; ++i)
            if (core::squareAt(seat, i) == square) return addPiece(seat, i);
        ADD_FAILURE() << "seat " << seat << " never stands on that square";
        return -1;
    }
    void addBadge(int onSeat, int onIndex, int badgeSeat = 0) {
        p.square(core::squareAt(onSeat, onIndex)).add(core::badgeOccupant(badgeSeat));
        p.recount();  // a square written directly: the position's kept sets follow
    }

    core::PieceState& piece(int seat, int k) { return p.piece(seat, k); }

    core::Position p;

  private:
    int nextFree(int seat) {
        for (int k = core::kPiecesPerSeat - 1; k >= 0; --k)
            if (!placed_[at(seat)][at(k)]) return k;
        ADD_FAILURE() << "seat " << seat << " has no piece left";
        return 0;
    }
    void place(int seat, int k, int index) {
        EXPECT_FALSE(placed_[at(seat)][at(k)]) << "piece " << seat << "." << k << " placed twice";
        placed_[at(seat)][at(k)] = true;
        p.put(seat, k, index);
    }
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }

    std::array<std::array<bool, core::kPiecesPerSeat>, core::kSeats> placed_{};
};

}  // namespace ai::testing
