#pragma once
// A hand-built board: 52 loop squares shared by four 62-square paths, seat s starting 13 * s
// squares along the loop, and helpers to put pieces and stack badges on squares.
#include <array>
#include <cstddef>
#include <string>

#include "board/Piece.h"
#include "platform/Element.h"
#include "platform/Engine.h"

namespace ai::testing {

class TestBoard {
  public:
    static constexpr int kLoop = 52;

    TestBoard() {
        platform::Element& root = engine.root();
        for (int k = 0; k < kLoop; ++k)
            loop_[at(k)] = &root.addChild("loop " + std::to_string(k));
        for (int s = 0; s < 4; ++s) {
            board::Path& path = paths_[at(s)];
            path.resize(62);
            for (int i = 0; i < 62; ++i) {
                if (i >= 4 && i <= 54) {
                    path[at(i)] = loop_[at((13 * s + i - 4) % kLoop)];
                } else if (i == 61) {
                    path[at(i)] = loop_[at((13 * s + 51) % kLoop)];
                } else {
                    path[at(i)] = &root.addChild("seat " + std::to_string(s) + " square " +
                                                 std::to_string(i));
                }
            }
        }
    }

    platform::Element& square(int seat, int index) const { return *paths_[at(seat)][at(index)]; }
    const board::Path& path(int seat) const { return paths_[at(seat)]; }

    // A piece of `seat` on index `index` of its own path; in the base the index is its slot.
    board::Piece& addPiece(int seat, int index) {
        board::Piece& p = makePiece(seat, index);
        p.element().setParent(square(seat, index));
        return p;
    }
    // A piece of `seat` standing on `square` (named by another seat's path); only its seat
    // matters to the reader.
    board::Piece& addPieceOn(int seat, platform::Element& onSquare) {
        board::Piece& p = makePiece(seat, 4);
        p.element().setParent(onSquare);
        return p;
    }
    platform::Element& addBadge(platform::Element& onSquare) {
        platform::Element& badge = onSquare.addChild("badge");
        badge.tag = "piececounter";
        return badge;
    }

    platform::Engine engine;

  private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }

    board::Piece& makePiece(int seat, int index) {
        platform::Element& el = engine.root().addChild("piece");
        el.tag = "klon";
        board::Piece& p = el.addBehaviour<board::Piece>();
        p.playerIndex = seat;
        p.myPath = path(seat);
        p.currentLocationIndex = index;
        p.startingPositionIndex = index <= 3 ? index : 0;
        return p;
    }

    std::array<platform::Element*, kLoop> loop_{};
    std::array<board::Path, 4> paths_;
};

}  // namespace ai::testing
