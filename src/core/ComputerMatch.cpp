#include "core/ComputerMatch.h"

#include "core/Expert.h"

namespace core {

Avatars drawAvatars(Rng& rng, int players) {
    Avatars d;
    auto draw = [&rng] { return rng.range(0, 11); };
    if (players == 2) {
        d.pictures[0] = draw();
        d.count = 1;
    } else if (players == 3) {
        int a = draw(), b = draw();
        while (a == b)
            a = draw(), b = draw();
        d.pictures = {a, b, 0};
        d.count = 2;
    } else {
        int a = draw(), b = draw(), c = draw();
        while (a == b || b == c || a == c)
            a = draw(), b = draw(), c = draw();
        d.pictures = {a, b, c};
        d.count = 3;
    }
    return d;
}

int drawCoinFactor(Rng& rng) {
    return rng.range(15, 26);
}

MatchOutcome ComputerMatch::play(const MatchSetup& setup, MatchTime& time, MatchWatcher* watcher) {
    setup_ = setup;
    time_ = &time;
    watcher_ = watcher;
    speed_ = speedSlot(setup.speed);
    outcome_ = {};
    time.clear();
    rng_.reseed(setup.seed);
    const Avatars avatars = drawAvatars(rng_, setup.players);
    for (int i = 0; i < avatars.count; ++i)
        drawCoinFactor(rng_);
    position_ = Position::setUp(setup.mode, setup.players);
    rollNext_ = true;
    while (rollNext_ && !position_.GameEnd) {
        rollNext_ = false;
        roll();
    }
    outcome_.winner = position_.winner;
    return outcome_;
}

void ComputerMatch::roll() {
    Position& p = position_;
    const int specialBefore = p.specialDiceCounter;
    const int rollCounterBefore = p.current().rollCounter;
    const SmallList banned = bannedValues(p);
    drawRoll(p, banned, rng_);
    ++outcome_.rolls;
    if (watcher_ != nullptr) watcher_->rolled(p, banned, specialBefore, rollCounterBefore);
    time_->wait(kDiceAnimationSeconds / static_cast<double>(kDiceTimes[speed_]));
    time_->wait(kComputerThinks);

    const SmallList candidates = findCandidates(p);
    SeatState& seat = p.current();
    if (candidates.empty()) {
        seat.extraMove = false;
        seat.playerCanMove = false;
        afterAction();
        return;
    }
    seat.playerCanMove = true;
    const int s = p.currentPlayerIndex;
    const auto slot = static_cast<std::size_t>(s);
    if (setup_.randomChoice[slot] || setup_.expertChoice[slot]) {
        const int pick = setup_.expertChoice[slot] ? chooseExpert(p, candidates)
                                                   : candidates[rng_.range(0, candidates.size())];
        if (watcher_ != nullptr) watcher_->chose(p, candidates, nullptr, pick);
        move(pick);
        return;
    }
    std::array<float, kPiecesPerSeat> scores{};
    const int inBase = seat.PiecesInBase;
    for (int i = 0; i < candidates.size(); ++i)
        scores[static_cast<std::size_t>(i)] =
            scoreCandidate(p, s, candidates[i], p.rolledDice, inBase);
    const int chosen = chooseByScores(p, candidates, scores.data());
    if (watcher_ != nullptr) watcher_->chose(p, candidates, scores.data(), chosen);
    PieceState& pc = p.piece(s, chosen);
    if (pc.currentLocationIndex >= kStartIndex) pc.pieceInJokerIndex = pc.canGoJokerIndex;
    move(chosen);
}

void ComputerMatch::move(int piece) {
    Position& p = position_;
    const int s = p.currentPlayerIndex;
    ++outcome_.moves;
    if (p.piece(s, piece).currentLocationIndex < kStartIndex) {
        leaveBase(p, s, piece);
        time_->tween(kMoveFromBaseWait[speed_]);
        p.restackOnPath(s, kStartIndex);
        afterAction();
        return;
    }
    walk(piece);
}

void ComputerMatch::walk(int piece) {
    Position& p = position_;
    const int s = p.currentPlayerIndex;
    for (int i = 0; i < p.rolledDice; ++i)
        time_->wait(kStepWait[speed_]);
    core::walk(p, s, piece, p.rolledDice);
    time_->wait(kArrivalWait);
    const ArrivalResult arrival = arrive(p, s, piece);
    if (arrival.kind == Arrival::Capture) {
        const Occupant target = arrival.captured;
        capture(p, s, piece);
        ++outcome_.captures;
        if (watcher_ != nullptr) watcher_->captured(p, target);
        time_->tween(kSkullWait[speed_]);
        const int from = p.piece(seatOf(target), pieceOf(target)).currentLocationIndex;
        time_->tween(walkBackSeconds(from > kStartIndex ? from - kStartIndex : 0));
        sendHome(p, target, s, piece);
    } else if (arrival.kind == Arrival::Finished && finish(p)) {
        return;
    }
    afterAction();
}

void ComputerMatch::afterAction() {
    Position& p = position_;
    for (;;) {
        if (p.GameEnd) return;
        tidyAfterAction(p);
        if (watcher_ != nullptr) watcher_->handedOver(p);
        if (decideAfterAction(p) == Next::RollAgain || p.current().isActive) break;
    }
    rollNext_ = true;
}

}  // namespace core
