#include "sim/ComputerMatch.h"

namespace core {

MatchOutcome ComputerMatch::play(const MatchSetup& setup, MatchTime& time, MatchWatcher* watcher) {
    time_ = &time;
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
    StreamRolls rolls(rng_);
    RandomPolicy random(rng_);
    EasyPolicy easy(setup.seed);
    TurnDriver driver(position_, rolls);
    for (int s = 0; s < kSeats; ++s) {
        const auto slot = static_cast<std::size_t>(s);
        if (setup.easyChoice[slot])
            driver.setPolicy(s, SeatKind::Computer, &easy);
        else if (setup.expertChoice[slot])
            driver.setPolicy(s, SeatKind::Computer, &expert_);
        else if (setup.randomChoice[slot])
            driver.setPolicy(s, SeatKind::Computer, &random);
        driver.setPolicy(s, SeatKind::Human, &firstCandidate_);
    }
    driver.watch(watcher);
    while (!position_.GameEnd && outcome_.rolls < setup.maxRolls)
        action(driver);
    outcome_.winner = position_.winner;
    return outcome_;
}

// One action of the seat on turn and its time as the scene spends it: the dice, the pause before
// the choice, the move; with no candidate the turn cycle runs at once (for a human seat a six
// still rolls again, and a third turn stuck in the base earns a six).
void ComputerMatch::action(TurnDriver& driver) {
    driver.roll();
    ++outcome_.rolls;
    time_->wait(waits_->dice);
    time_->wait(position_.current().isAI ? waits_->computerThinks : waits_->humanChooses);
    if (driver.candidates().empty()) {
        driver.pass();
    } else {
        timeMove(driver.move(driver.choice()));
    }
    driver.endAction();
}

// The glide out of the base, or the steps, the pause before the arrival rules and, for a capture,
// the marker's rise and the walk back.
void ComputerMatch::timeMove(const MoveResult& r) {
    ++outcome_.moves;
    if (r.leftBase) {
        time_->tween(kMoveFromBaseWait[speed_]);
        return;
    }
    time_->wait(waits_->step, r.squares);
    time_->wait(waits_->arrival);
    if (r.captured) {
        ++outcome_.captures;
        time_->tween(kSkullWait[speed_]);
        time_->tween(walkBackSeconds(r.targetFrom > kStartIndex ? r.targetFrom - kStartIndex : 0));
    }
}

}  // namespace core
