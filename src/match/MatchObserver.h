#pragma once
// What a match reports to whoever watches it (simulations, transcripts, invariant checks). The
// rules never depend on an observer.
#include <vector>

namespace board {
class Piece;
}

namespace match {

class MatchObserver {
  public:
    virtual ~MatchObserver() = default;
    // A roll's value is known (rolledDice), before its animation; the counters as they were before
    // it.
    virtual void rolled(bool /*rewarded*/, int /*specialBefore*/, int /*rollCounterBefore*/) {}
    // The seat on turn's `piece` starts to move from index `from` (the driver made the move).
    virtual void moved(board::Piece& /*piece*/, int /*from*/) {}
    virtual void captured(board::Piece& /*target*/) {}
    // An action of the seat on turn has ended and GameLogic() has tidied the seat, before it
    // decides.
    virtual void handedOver() {}
    virtual void ended(int /*winner*/) {}
};

}  // namespace match
