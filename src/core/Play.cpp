#include "core/Play.h"

namespace core {

MoveResult makeMove(Position& p, int piece, MatchWatcher* watcher) {
    MoveResult r;
    const int s = p.currentPlayerIndex;
    p.current().playerCanMove = true;
    if (p.piece(s, piece).currentLocationIndex < kStartIndex) {
        r.leftBase = true;
        leaveBase(p, s, piece);
        p.restackOnPath(s, kStartIndex);
        return r;
    }
    r.squares = p.rolledDice;
    walk(p, s, piece, p.rolledDice);
    const ArrivalResult arrival = arrive(p, s, piece);
    r.settled = arrival.settles;
    if (arrival.kind == Arrival::Capture) {
        r.captured = true;
        r.target = arrival.captured;
        r.targetFrom = p.piece(seatOf(r.target), pieceOf(r.target)).currentLocationIndex;
        capture(p, s, piece);
        if (watcher != nullptr) watcher->captured(p, r.target);
        sendHome(p, r.target, s, piece);
    } else if (arrival.kind == Arrival::Finished) {
        r.finished = true;
        finish(p);
    }
    return r;
}

MoveResult playMove(Position& p, int piece, MatchWatcher* watcher) {
    const MoveResult r = makeMove(p, piece, watcher);
    turnCycle(p, watcher);  // nothing more once the move won the match
    return r;
}

void passTurn(Position& p, MatchWatcher* watcher) {
    SeatState& seat = p.current();
    // Cleared before the cycle decides, so an extra move earned earlier isn't left standing for a
    // seat that can't move.
    seat.extraMove = false;
    seat.playerCanMove = false;
    turnCycle(p, watcher);
}

Next turnCycle(Position& p, MatchWatcher* watcher) {
    for (;;) {
        if (p.GameEnd) return Next::Ended;
        tidyAfterAction(p, nullptr);
        if (watcher != nullptr) watcher->handedOver(p);
        const Next next = decideAfterAction(p);
        if (next == Next::RollAgain || p.current().isActive) return next;
    }
}

}  // namespace core
