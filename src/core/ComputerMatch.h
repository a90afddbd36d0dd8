#pragma once
// A whole all-computer match on the plain data, as the full game plays it: the same draws from
// the same stream, the same rules, the same choices, and every timed action of the scene as a
// span on the frame grid. No scene, no engine, no allocation once its buffers have grown.
#include <array>
#include <cstdint>

#include "core/Computer.h"
#include "core/MatchSetup.h"
#include "core/Play.h"
#include "core/Policies.h"
#include "core/Position.h"
#include "core/Rng.h"
#include "core/Rules.h"
#include "core/Timing.h"
#include "core/TurnDriver.h"

namespace core {

struct MatchOutcome {
    int winner = -1;
    int moves = 0;
    int rolls = 0;
    int captures = 0;
};

// The draws a match setup against the computer makes before the first roll: the computer seats'
// avatars (one of 11 pictures each, all drawn again until they differ), then each computer seat's
// shown coins factor (15..25, twentieths of the player's balance).
struct Avatars {
    std::array<int, 3> pictures{};
    int count = 0;  // computer seats: players - 1
};
Avatars drawAvatars(Rng& rng, int players);
int drawCoinFactor(Rng& rng);

class ComputerMatch {
  public:
    // Plays the match to its end; its timed actions go to `time` (cleared first).
    MatchOutcome play(const MatchSetup& setup, MatchTime& time, MatchWatcher* watcher = nullptr);
    const Position& position() const { return position_; }

  private:
    void action(TurnDriver& driver);
    void timeMove(const MoveResult& r);

    Position position_;
    Rng rng_;
    MatchSetup setup_;
    MatchOutcome outcome_;
    MatchTime* time_ = nullptr;
    std::size_t speed_ = 0;
    const SpeedWaits* waits_ = nullptr;
    ExpertPolicy expert_;
    FirstCandidatePolicy firstCandidate_;
};

}  // namespace core
