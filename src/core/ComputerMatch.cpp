#include "core/ComputerMatch.h"

#include "core/Expert.h"
#include "core/HumanTurn.h"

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
    waits_ = &speedWaits(setup.speed);
    outcome_ = {};
    time.clear();
    rng_.reseed(setup.seed);
    const Avatars avatars = drawAvatars(rng_, setup.players);
    for (int i = 0; i < avatars.count; ++i)
        drawCoinFactor(rng_);
    position_ = Position::setUp(setup.mode, setup.players);
    for (int s = 0; s < kSeats; ++s)
        position_.seat(s).isAI = !setup.humanSeats[static_cast<std::size_t>(s)];
    while (!position_.GameEnd && outcome_.rolls < setup.maxRolls)
        roll();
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
    time_->wait(waits_->dice);
    if (!p.current().isAI) {
        time_->wait(waits_->humanChooses);
        playHuman();
        return;
    }
    time_->wait(waits_->computerThinks);

    const SmallList candidates = findCandidates(p);
    if (candidates.empty()) {
        passTurn(p, watcher_);
        return;
    }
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
    const int inBase = p.current().PiecesInBase;
    for (int i = 0; i < candidates.size(); ++i)
        scores[static_cast<std::size_t>(i)] =
            scoreCandidate(p, s, candidates[i], p.rolledDice, inBase);
    const int chosen = chooseByScores(p, candidates, scores.data());
    if (watcher_ != nullptr) watcher_->chose(p, candidates, scores.data(), chosen);
    PieceState& pc = p.piece(s, chosen);
    // The strategy's seat counts a walk to a safe square it scored as standing on one.
    if (pc.currentLocationIndex >= kStartIndex) pc.pieceInJokerIndex = pc.canGoJokerIndex;
    move(chosen);
}

// The human's turn: with no candidate the turn cycle runs at once (a six still rolls again, and a
// third turn stuck in the base earns a six); a tap, when one is needed, comes at once.
void ComputerMatch::playHuman() {
    Position& p = position_;
    const SmallList candidates = humanCandidates(p);
    if (candidates.empty()) {
        noHumanMove(p, true);
        turnCycle(p, watcher_);
        return;
    }
    const int forced = forcedMove(p, candidates);
    move(forced >= 0 ? forced : candidates[0]);
}

// The move, then its time as the scene spends it: the glide out of the base, or the steps, the
// pause before the arrival rules and, for a capture, the marker's rise and the walk back.
void ComputerMatch::move(int piece) {
    ++outcome_.moves;
    const MoveResult r = playMove(position_, piece, watcher_);
    if (r.leftBase) {
        time_->tween(kMoveFromBaseWait[speed_]);
        return;
    }
    for (int i = 0; i < r.squares; ++i)
        time_->wait(waits_->step);
    time_->wait(waits_->arrival);
    if (r.captured) {
        ++outcome_.captures;
        time_->tween(kSkullWait[speed_]);
        time_->tween(walkBackSeconds(r.targetFrom > kStartIndex ? r.targetFrom - kStartIndex : 0));
    }
}

}  // namespace core
