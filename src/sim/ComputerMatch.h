#pragma once
// A whole all-computer match on the plain data, as the full game plays it: the same draws from
// the same stream, the same rules, the same choices, and every timed action of the scene as a
// span on the frame grid. No scene, no engine, no allocation once its buffers have grown.
#include <array>
#include <cstdint>

#include "ai/Policies.h"
#include "core/Computer.h"
#include "core/MatchSetup.h"
#include "core/Play.h"
#include "core/Position.h"
#include "core/Rng.h"
#include "core/Rules.h"
#include "core/SetupDraws.h"
#include "core/Timing.h"
#include "core/TurnDriver.h"

namespace core {

struct MatchOutcome {
    int winner = -1;
    int moves = 0;
    int rolls = 0;
    int captures = 0;
};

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
    MatchOutcome outcome_;
    MatchTime* time_ = nullptr;
    std::size_t speed_ = 0;
    const SpeedWaits* waits_ = nullptr;
    ExpertPolicy expert_;
    FirstCandidatePolicy firstCandidate_;
};

}  // namespace core
