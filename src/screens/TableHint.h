#pragma once
// The hint at the table: in a game against the computer, while the human chooses among two or more
// moveable pieces, a glow stands on the square of the piece the expert would move with that roll.
// It only reads the match (the expert's choice on a copy of the match's position, searched off
// the game thread) and never moves or pays anything.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Element.h"
#include "engine/Worker.h"

namespace board {
class Piece;
}

namespace ui {

class TableHint {
  public:
    // `glow` is the picture placed on the hinted piece's square (hidden otherwise).
    explicit TableHint(platform::Element& glow);
    ~TableHint();
    TableHint(const TableHint&) = delete;
    TableHint& operator=(const TableHint&) = delete;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The piece the glow stands for while the choice is open, or none.
    const board::Piece* hinted() const { return glow_->activeSelf() ? hinted_ : nullptr; }

    // Follows the match: called in every frame in which something happened.
    void follow();
    // Tests only, never the game thread: waits for a search under way (at most `bound`); its
    // hint shows in the next frame.
    bool waitForSearch(std::chrono::milliseconds bound);

  private:
    // A human seat is choosing among two or more pieces.
    bool choosing() const;

    platform::Element* glow_;
    bool enabled_ = false;
    int callback_ = 0;
    std::uint64_t engine_ = 0;
    std::vector<const board::Piece*> choosingAmong_;  // the choice the hint was computed for
    int dice_ = 0, seat_ = -1, moves_ = -1;
    const board::Piece* hinted_ = nullptr;
    std::uint64_t asked_ = 0;  // the choice the latest search answers
    int hintedPiece_ = -1;     // its answer, a piece number of the seat on turn
    // The search runs off the game thread (it can take a while on a crowded board); destroyed
    // first, so no answer arrives for a hint that is gone.
    std::unique_ptr<platform::BackgroundWorker> worker_;
};

}  // namespace ui
