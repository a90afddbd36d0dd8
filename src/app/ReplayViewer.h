#pragma once
// A refereed transcript's match shown by the game itself: the window's own match, set up as the
// transcript's (mode, seats, speed) and driven through the match's seams by the transcript's rolls
// and choices, a move taken back by the game's own undo button, so every walk, hop, capture, undo
// and sound is the game's. The controls: pause, one move
// at a time, the game's three speeds; the board shown at each roll is checked against the
// transcript's position.
#include <functional>
#include <string>
#include <vector>

#include "core/TurnDriver.h"
#include "sim/TranscriptReader.h"

namespace app {

class Game;

class ReplayViewer final : private core::MatchWatcher {
  public:
    // `transcript` must outlive the viewer and hold no fault.
    ReplayViewer(Game& game, const LoadedTranscript& transcript);
    ~ReplayViewer() override;
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Sets the match up under no menu and throws its first roll at the next frame.
    void start();

    // ---- the controls ----
    void togglePause();
    // One move: from a pause, the clock runs until the next hand-over; while playing, the replay
    // pauses at the next one.
    void stepOne();
    // The game's speeds 0..2 (Normal, Fast, Faster), taking effect with the next timed action.
    void setSpeed(int speed);
    // The game's clock stands still (the window keeps drawing).
    bool holdsClock() const { return paused_ && !stepping_; }

    // ---- what was shown ----
    int rollsShown() const { return rolls_; }
    // The match is won and its end shown (the winning walk over, the end panels up).
    bool finished() const { return ended_; }
    // Where the board shown at a roll differed from the transcript's position (none expected).
    const std::vector<std::string>& mismatches() const { return mismatches_; }

  private:
    // The transcript's choice for the roll being played; a Standard seat's comes from the
    // strategy itself (the referee found them equal), so the seat's flags are the game's.
    class Choices final : public core::SeatPolicy {
      public:
        explicit Choices(ReplayViewer& viewer) : viewer_(viewer) {}
        core::Choice choose(core::Position& p, const core::SmallList& candidates) override;

      private:
        ReplayViewer& viewer_;
        core::StrategyPolicy strategy_;
    };

    void rolled(const core::Position&, const core::SmallList&, int, int) override;
    void rolledRewarded(const core::Position&, int, int) override;
    void handedOver(const core::Position&) override;
    void undone(const core::Position&, int) override;
    void won(const core::Position&) override;
    // A roll of the transcript is thrown: its board is checked.
    void thrown(const char* when);
    void check(const char* when);
    // The dice wait for a press (the first roll, a person's seat): the transcript's roll is
    // thrown, or bought when it was a rewarded one.
    void pressDiceWhenDue();
    // A person's move the transcript takes back: the undo is pressed once its window opens, then
    // the next move is tapped.
    void takeBackWhenDue();

    Game& game_;
    const LoadedTranscript& transcript_;
    core::ScriptedRolls scriptedRolls_;
    Choices choices_{*this};
    int rolls_ = 0;        // rolls thrown so far
    int undosShown_ = 0;   // moves of the roll taken back so far
    bool tapDue_ = false;  // a move was taken back: the next one is tapped
    bool paused_ = false;
    bool stepping_ = false;
    bool won_ = false;
    bool ended_ = false;
    std::function<void(int)> endedBefore_;  // the match's end listener before the viewer's
    int frameCallback_ = 0;
    std::vector<std::string> mismatches_;
};

}  // namespace app
