#include "core/TurnDriver.h"

#include <algorithm>

#include "core/Computer.h"
#include "core/HumanTurn.h"

namespace core {

int applyRoll(Position& p, const SmallList& banned, int value) {
    if (banned.size() >= 6 && p.specialDiceCounter == 2) p.specialDiceCounter = 0;
    SeatState& seat = p.current();
    if (seat.rollCounter == 3) {
        value = 6;
        seat.rollCounter = 0;
    }
    p.rolledDice = static_cast<std::int8_t>(std::clamp(value, 1, 6));
    return p.rolledDice;
}

int ScriptedRolls::draw(Position& p, const SmallList& banned) {
    const int value = next_ < values_.size() ? values_[next_++] : 1;
    return applyRoll(p, banned, value);
}

Choice StrategyPolicy::choose(Position& p, const SmallList& candidates) {
    scoreCandidates(p, candidates, scores_.data());
    const int chosen = chooseByScores(p, candidates, scores_.data());
    return {chosen, scores_.data(),
            p.piece(p.currentPlayerIndex, chosen).currentLocationIndex >= kStartIndex};
}

Choice RandomPolicy::choose(Position&, const SmallList& candidates) {
    return {candidates[rng_->range(0, candidates.size())]};
}

TurnDriver::TurnDriver(Position& position, RollSource& rolls)
    : position_(&position), rolls_(&rolls) {
    reset();
}

void TurnDriver::setPolicy(int seat, SeatKind kind, SeatPolicy* policy) {
    policies_[static_cast<std::size_t>(seat & 3)][kind == SeatKind::Human ? 1 : 0] = policy;
}

void TurnDriver::watch(MatchWatcher* watcher) {
    if (watcher == nullptr || watcherCount_ == static_cast<int>(watchers_.size())) return;
    for (int i = 0; i < watcherCount_; ++i)
        if (watchers_[static_cast<std::size_t>(i)] == watcher) return;
    watchers_[static_cast<std::size_t>(watcherCount_++)] = watcher;
}

void TurnDriver::unwatch(MatchWatcher* watcher) {
    auto* end = watchers_.data() + watcherCount_;
    auto* at = std::find(watchers_.data(), end, watcher);
    if (at == end) return;
    std::copy(at + 1, end, at);
    --watcherCount_;
}

void TurnDriver::reset() {
    phase_ = ended() ? Phase::Ended : Phase::Roll;
    banned_ = {};
    candidates_ = {};
    candidatesKnown_ = false;
    lastMove_ = {};
    movedPiece_ = -1;
    forcedOnOneSquare_ = false;
    undoOffered_ = false;
}

SeatPolicy& TurnDriver::policyOf(int seat) {
    const bool human = !position_->seat(seat).isAI;
    SeatPolicy* set = policies_[static_cast<std::size_t>(seat & 3)][human ? 1 : 0];
    if (set != nullptr) return *set;
    if (human) return waitForInput_;
    return strategy_;
}

int TurnDriver::roll() {
    Position& p = *position_;
    const int specialBefore = p.specialDiceCounter;
    const int rollCounterBefore = p.current().rollCounter;
    banned_ = bannedValues(p);
    rolls_->draw(p, banned_);
    forcedOnOneSquare_ = false;
    tell([&](MatchWatcher& w) { w.rolled(p, banned_, specialBefore, rollCounterBefore); });
    candidatesKnown_ = false;
    phase_ = Phase::Choose;
    return p.rolledDice;
}

int TurnDriver::rollRewarded(int value) {
    Position& p = *position_;
    const int specialBefore = p.specialDiceCounter;
    p.rolledDice = static_cast<std::int8_t>(std::clamp(value, 1, 6));
    tell([&](MatchWatcher& w) { w.rolledRewarded(p, specialBefore, p.current().rollCounter); });
    candidatesKnown_ = false;
    phase_ = Phase::Choose;
    return p.rolledDice;
}

const SmallList& TurnDriver::candidates() {
    if (!candidatesKnown_) {
        Position& p = *position_;
        candidates_ = p.current().isAI ? findCandidates(p) : humanCandidates(p);
        candidatesKnown_ = true;
    }
    return candidates_;
}

int TurnDriver::choice() {
    Position& p = *position_;
    if (candidates().empty()) return kWaitsForInput;
    const int s = p.currentPlayerIndex;
    if (!p.current().isAI) {
        // The human's forced move is the rules', whoever taps for the seat.
        lastScores_ = nullptr;
        const int forced = forcedMove(p, candidates_);
        if (forced >= 0) {
            forcedOnOneSquare_ = candidates_.size() > 1;
            return forced;
        }
        return policyOf(s).choose(p, candidates_).piece;
    }
    // The strategy, the default, is called directly: the headless runner's every choice.
    SeatPolicy* set = policies_[static_cast<std::size_t>(s & 3)][0];
    const Choice c =
        set != nullptr ? set->choose(p, candidates_) : strategy_.choose(p, candidates_);
    lastScores_ = c.scores;
    if (c.piece == kWaitsForInput) return c.piece;
    tell([&](MatchWatcher& w) { w.chose(p, candidates_, c.scores, c.piece); });
    if (c.walkCountsAsSafe) {
        PieceState& pc = p.piece(s, c.piece);
        pc.pieceInJokerIndex = pc.canGoJokerIndex;
    }
    return c.piece;
}

void TurnDriver::pass() {
    Position& p = *position_;
    SeatState& seat = p.current();
    if (seat.isAI) {
        seat.extraMove = false;
        seat.playerCanMove = false;
    } else {
        noHumanMove(p, againstComputer_);
    }
    tell([&](MatchWatcher& w) { w.passed(p); });
    phase_ = Phase::EndAction;
}

const MoveResult& TurnDriver::move(int piece) {
    Position& p = *position_;
    const int s = p.currentPlayerIndex;
    movedPiece_ = piece;
    lastMove_ = makeMove(p, piece, this);
    undoOffered_ = !lastMove_.finished && offersUndo(p, undoOn_, lastMove_, forcedOnOneSquare_);
    // A walk that may be taken back, and a capture's, lay out where the piece stands and where it
    // set out before the window opens.
    if (lastMove_.captured || (undoOffered_ && !lastMove_.leftBase)) {
        const Restacks r =
            restacksAfter(p.piece(s, piece).currentLocationIndex, p.rolledDice, true);
        for (int i = 0; i < r.count; ++i)
            p.restackOnPath(s, r.index[static_cast<std::size_t>(i)]);
    }
    tell([&](MatchWatcher& w) { w.moved(p, piece, lastMove_); });
    if (p.GameEnd) {
        phase_ = Phase::Ended;
        tell([&](MatchWatcher& w) { w.won(p); });
    } else {
        phase_ = Phase::Moved;
    }
    return lastMove_;
}

Restacked TurnDriver::undo() {
    if (!undoOffered_) return {};  // only the move just made, and only when it was offered
    Position& p = *position_;
    const Restacked done = undoMove(p, movedPiece_, lastMove_);
    undoOffered_ = false;
    phase_ = Phase::Choose;
    tell([&](MatchWatcher& w) { w.undone(p, movedPiece_); });
    candidatesKnown_ = false;
    return done;
}

Restacked TurnDriver::restackForReplay() {
    if (movedPiece_ < 0) return {};
    return core::restackForReplay(*position_, movedPiece_);
}

Restacked TurnDriver::tidy() {
    Restacked done;
    tidy(&done);
    return done;
}

void TurnDriver::tidy(Restacked* done) {
    Position& p = *position_;
    if (p.GameEnd) return;
    tidyAfterAction(p, done);
    undoOffered_ = false;
    forcedOnOneSquare_ = false;
    movedPiece_ = -1;
}

AfterAction TurnDriver::decide() {
    Position& p = *position_;
    tell([&](MatchWatcher& w) { w.handedOver(p); });
    AfterAction a;
    a.why = rollAgainAfter(p.GameMode, p.rolledDice, p.current());
    a.next = decideAfterAction(p);
    phase_ = a.next == Next::Ended ? Phase::Ended : Phase::Roll;
    return a;
}

AfterAction TurnDriver::endAction() {
    for (;;) {
        if (position_->GameEnd) {
            phase_ = Phase::Ended;
            return {Next::Ended, RollAgain::No};
        }
        tidy(nullptr);
        const AfterAction a = decide();
        if (a.next == Next::RollAgain || position_->current().isActive) return a;
    }
}

void TurnDriver::captured(const Position& p, Occupant target) {
    tell([&](MatchWatcher& w) { w.captured(p, target); });
}

}  // namespace core
