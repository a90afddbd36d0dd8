#pragma once
// The window's matches written as a transcript, in the format `ludo sim` writes, so that a person
// can keep a match and replay it: a header when a match's first roll is thrown, a line per roll
// (a person's line names the pieces that could move, any moves taken back and the one that
// stands), an end line when it is won or left (a roll left before its move is not written). A match
// continued from an earlier run is not written (it does not start at its setup).
#include <fstream>
#include <string>

#include "core/TurnDriver.h"
#include "sim/Simulation.h"
#include "sim/Transcript.h"

namespace app {

class Game;

class WindowTranscript final : private core::MatchWatcher {
  public:
    WindowTranscript(Game& game, const std::string& path, std::uint64_t seed);
    ~WindowTranscript() override;  // a match still going is written as left (winner -1)
    WindowTranscript(const WindowTranscript&) = delete;
    WindowTranscript& operator=(const WindowTranscript&) = delete;

    bool opened() const { return out_.good(); }

  private:
    void rolled(const core::Position& p, const core::SmallList& banned, int specialBefore,
                int rollCounterBefore) override;
    void rolledRewarded(const core::Position& p, int specialBefore, int rollCounterBefore) override;
    void chose(const core::Position& p, const core::SmallList& candidates, const float* scores,
               int chosen) override;
    void captured(const core::Position& p, core::Occupant target) override;
    void moved(const core::Position& p, int piece, const core::MoveResult&) override;
    void undone(const core::Position& p, int piece) override;
    void passed(const core::Position& p) override;
    void won(const core::Position& p) override;

    // The first roll of a match set up anew opens it; any other roll belongs to the open one.
    bool follow(const core::Position& p);
    void startLine(const core::Position& p);
    void endMatch(int winner);

    Game& game_;
    std::ofstream out_;
    std::uint64_t seed_;
    SimOptions options_;
    TranscriptRecorder recorder_{options_, &out_, false};
    bool open_ = false;
    int match_ = 0;
    int moves_ = 0;
    double startTime_ = 0;
    core::SmallList humanCandidates_;  // a person's candidates for the pending line
    bool humanLine_ = false;
    bool acted_ = true;  // the pending line's roll was moved for (or passed)
    int lineMoves_ = 0;  // moves made for the pending line, those taken back too
};

}  // namespace app
