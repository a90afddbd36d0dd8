#pragma once
// The player's record of matches, by kind of game (against Standard, Expert or Easy computer
// opponents, or local), mode and number of players: plain data with
// its update rules and its stored text. A match against the computer is won or lost (one left
// before its end is lost); a local game has no side of the player's, so it only counts as played
// and finished. Lengths are game seconds, and only matches played to a winner have one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace match {

struct ComputerRecord {
    std::int64_t played = 0;
    std::int64_t won = 0;
    std::int64_t lost = 0;
    std::int64_t streak = 0;      // wins in a row up to now
    std::int64_t bestStreak = 0;  // the longest run of wins
    std::int64_t coins = 0;       // what the wins added to the balance
    std::int64_t finished = 0;    // matches played to a winner
    double seconds = 0;           // their lengths, summed
    bool operator==(const ComputerRecord&) const = default;
};

struct LocalRecord {
    std::int64_t played = 0;
    std::int64_t finished = 0;
    double seconds = 0;
    bool operator==(const LocalRecord&) const = default;
};

// Where a match counts.
struct MatchKind {
    bool computer = true;
    int mode = 0;         // 0 Quick, 1 Classic, 2 Master
    int players = 2;      // 2..4
    bool expert = false;  // against Expert computer opponents (a local game has none)
    bool easy = false;    // against Easy computer opponents (never with `expert`)
    bool operator==(const MatchKind&) const = default;
};

// A record's mean match length in seconds; none before a finished match.
std::optional<double> meanSeconds(std::int64_t finished, double seconds);
// Wins in percent of the matches played, rounded; none before a match.
std::optional<int> winPercent(const ComputerRecord& record);

class Statistics {
  public:
    // Out-of-range modes and counts are held to the nearest cell.
    const ComputerRecord& computer(int mode, int players, bool expert = false) const;
    const ComputerRecord& easy(int mode, int players) const;
    const LocalRecord& local(int mode, int players) const;

    // A counted match starts at game time `now`. One still open is left first (a loss against
    // the computer); the match is counted as played at once, so a match that never reports its
    // end stays counted (as lost, when it is read back with an open match).
    void begin(MatchKind kind, double now);
    // The open match has a winner at game time `now`; `humanWon` is the player's win against
    // the computer (a local game ignores it). Without an open match nothing changes.
    void end(bool humanWon, double now);
    // The open match is left before its end: lost against the computer, no length.
    void abandon();
    // The open match, begun in an earlier run, goes on at game time `now` of this run after
    // `playedBefore` seconds: its length counts both. Without an open match nothing changes.
    void resume(double now, double playedBefore);
    // Coins a win added to the balance, counted with the most recent win of this run; false
    // when there was none.
    bool addCoins(std::int64_t coins);
    // Every record back to zero; an open match stays open.
    void clearRecords();
    std::optional<MatchKind> openMatch() const;

    // A compact JSON object; empty cells are left out.
    std::string toText() const;
    // None for a text that is not such an object or holds a value of the wrong kind.
    static std::optional<Statistics> fromText(std::string_view text);

    // What is stored: the records and the open match's kind.
    bool operator==(const Statistics& other) const {
        return computer_ == other.computer_ && expert_ == other.expert_ && easy_ == other.easy_ &&
               local_ == other.local_ && open_ == other.open_;
    }

  private:
    static constexpr std::size_t kCells = 9;  // mode order, then by number of players

    ComputerRecord& record(const MatchKind& kind);

    std::array<ComputerRecord, kCells> computer_{};  // against Standard opponents
    std::array<ComputerRecord, kCells> expert_{};
    std::array<ComputerRecord, kCells> easy_{};
    std::array<LocalRecord, kCells> local_{};
    std::optional<MatchKind> open_;
    double openedAt_ = 0;               // game time of this run; not stored
    std::optional<MatchKind> lastWin_;  // where the coins of a win go; not stored
};

}  // namespace match
