#pragma once
// The statistics manager: keeps the player's record of matches in the store, counts the matches
// started from the menus (their end, or their abandonment as a loss, and the coins of a win), and
// shows the record on the statistics panel, reached from the start screen, with a reset that asks
// first. Its fields are wired to the panels by the scene.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Element.h"
#include "game/Statistics.h"

namespace ui {

class StatisticsManager : public platform::Behaviour {
  public:
    static StatisticsManager* instance;
    static constexpr const char* kStoreKey = "Statistics";
    // Where an unreadable record is kept when a fresh one starts.
    static constexpr const char* kDamagedKey = "Statistics.damaged";
    static constexpr std::size_t kComputerRows = 8;
    static constexpr std::size_t kLocalRows = 3;

    // ---- scene (wired by the scene builder) ----
    platform::Element* statisticsPanel = nullptr;
    platform::Element* resetPanel = nullptr;
    // The page shown: games against the computer or local ones, in one mode.
    std::array<platform::Element*, 2> kindTabs{};  // computer, local
    std::array<platform::Element*, 3> modeTabs{};  // by mode
    // Against the computer: the record against Standard, Expert or Easy opponents.
    std::array<platform::Element*, 3> opponentTabs{};  // by opponentsPage
    platform::Element* computerTable = nullptr;
    platform::Element* localTable = nullptr;
    // Value labels by row, then by number of players (2, 3, 4). Computer rows: played, won,
    // lost, win rate, current streak, best streak, coins won, mean length; local rows: played,
    // finished, mean length.
    std::array<std::array<platform::Element*, 3>, kComputerRows> computerCells{};
    std::array<std::array<platform::Element*, 3>, kLocalRows> localCells{};
    bool localPage = false;
    int pageMode = 0;
    int opponentsPage = 0;  // the Opponents preference's values: 0 Standard, 1 Expert, 2 Easy

    StatisticsManager() = default;
    StatisticsManager(const StatisticsManager&) = delete;
    ~StatisticsManager() override;
    // Creation step: publishes the instance and reads the record. A match still open in it was
    // left by the last run (quit, crash) and counts as abandoned, unless it can be continued.
    void Awake();

    // ---- what the match reports ----
    // A match set up from the menus: `computer` against the computer (`expert`: Expert
    // opponents, `easy`: Easy ones), else a local game.
    void matchStarting(bool computer, int mode, int players, bool expert = false,
                       bool easy = false);
    void matchEnded(bool humanWon);
    void matchAbandoned();
    // The open match goes on in this run after `playedBefore` seconds of earlier play.
    void matchResumed(double playedBefore);
    void coinsWon(std::int64_t coins);

    // ---- the panel ----
    static void StatisticsButtonAction();  // the start screen's button; nothing without a manager
    void OpenStatisticsPanel();
    void KindButtonAction(bool local);
    void ModeButtonAction(int _mode);
    void OpponentsButtonAction(int opponents);
    void CloseButtonAction();
    void ResetButtonAction();
    void ResetYesButtonAction();
    void ResetNoButtonAction();

    const match::Statistics& statistics() const { return statistics_; }

  private:
    void save();
    void refresh();

    match::Statistics statistics_;
};

}  // namespace ui
