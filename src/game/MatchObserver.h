#pragma once
// What the match tells as the scene shows it, to whoever listens (sounds, the kept match, the
// statistics, simulations and tests). The match never asks a listener anything; the rules never
// depend on one. The driver's own watchers (core::MatchWatcher) hear the decisions as they are
// made; these hear them as they are shown.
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
    // The piece comes out of its base; it hops one square of its walk.
    virtual void leftBase(board::Piece& /*piece*/) {}
    virtual void stepped(board::Piece& /*piece*/) {}
    virtual void captured(board::Piece& /*target*/) {}
    // A piece of `seat` reached the finish, `before` of its pieces having done so.
    virtual void finished(int /*seat*/, int /*before*/) {}
    // The seat on turn took its move back.
    virtual void undone(board::Piece& /*piece*/) {}
    // An action of the seat on turn has ended and GameLogic() has tidied the seat, before it
    // decides.
    virtual void handedOver() {}
    virtual void ended(int /*winner*/) {}
};

}  // namespace match
