#pragma once
// The hint at the table: in a game against the computer, while the human chooses among two or more
// moveable pieces, a glow stands on the square of the piece the expert would move with that roll.
// It only reads the match (the expert's choice on the match's position) and never moves or pays
// anything.
#include <cstdint>
#include <vector>

#include "platform/Element.h"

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
};

}  // namespace ui
