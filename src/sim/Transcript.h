#pragma once
// The transcript of a simulation (JSON Lines): a header per match, a line per roll with the
// position when the value is known, an end line. One writer for both runners: the headless one
// hands it the core's position, the full game's the position read from its scene.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "sim/ComputerMatch.h"
#include "sim/Simulation.h"

namespace app {

nlohmann::json transcriptHeader(int match, const SimOptions& o, std::uint64_t seed);
nlohmann::json transcriptEnd(int match, const MatchResult& r);

// "<seat>.<piece>" for a piece, "badge<seat>" for a badge.
std::string occupantName(core::Occupant o);

// Writes one match's roll lines to `out` (may be null); with `checks`, runs the position checks
// of --check at every hand-over.
class TranscriptRecorder : public core::MatchWatcher {
  public:
    TranscriptRecorder(const SimOptions& options, std::ostream* out, bool checks)
        : options_(options), out_(out), checks_(checks) {}

    void begin(int match);
    // Writes the last roll's line.
    void finish() { flush(); }
    // Drops the pending roll's line (a match left before its move).
    void discardPending() { pending_ = nullptr; }
    std::vector<std::string>& faults() { return faults_; }

    void rolled(const core::Position& p, const core::SmallList& banned, int specialBefore,
                int rollCounterBefore) override;
    // A roll bought with a video (the full game's offers; never headless), with the values the
    // rewarded chooser's limiter bans.
    void rolledRewarded(const core::Position& p, int specialBefore, int rollCounterBefore) override;
    void chose(const core::Position&, const core::SmallList& candidates, const float* scores,
               int chosen) override;
    void captured(const core::Position&, core::Occupant target) override;
    // A person's move taken back: listed on the line ("undone"), the move made in its place
    // follows.
    void undone(const core::Position&, int piece) override;
    void handedOver(const core::Position& p) override;

  private:
    void flush();
    void startLine(const core::Position& p, const core::SmallList& banned, int specialBefore,
                   int rollCounterBefore, bool rewarded);

    const SimOptions& options_;
    std::ostream* out_;
    bool checks_;
    int match_ = 0;
    nlohmann::json pending_;
    std::vector<std::string> faults_;
};

}  // namespace app
