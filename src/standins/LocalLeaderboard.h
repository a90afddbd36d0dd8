#pragma once
// The desktop leaderboard: scores kept in a SQLite file of their own beside the store (so that
// they can restore a balance the store lost), each row sealed with an authentication code under
// the coin key material and the install's own random key (so that an edit cannot make coins,
// and a record copied in from another folder restores nothing), read and written on a
// background thread. The local player is always signed in. Its screen is a
// panel under the canvas ("LocalLeaderboardPanel": LeaderboardTitle, LeaderboardRow0.., the
// close button LeaderboardClose) listing the best scores.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Worker.h"
#include "standins/Leaderboard.h"

namespace platform {

class LocalLeaderboard final : public LeaderboardService {
  public:
    static constexpr const char* kPlayer = "local";
    static constexpr const char* kFileName = "leaderboard.db";
    static constexpr int kScreenRows = 10;

    // `file`: the SQLite file; empty: `kFileName` in the data folder.
    explicit LocalLeaderboard(std::filesystem::path file = {});
    ~LocalLeaderboard() override;

    void setDebugLog(bool enabled) override { debugLog_ = enabled; }
    void activate() override {}
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return authenticated_; }
    void loadScores(const std::string& leaderboardId, ScoreStart start, int rowCount,
                    ScoreCollection collection, ScoreTimeSpan span,
                    std::function<void(const ScoreData&)> done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void showLeaderboardUI() override;

    // The seal a row of this record must carry to count (tools and tests that write rows; reads
    // the install key, so never on the game thread).
    std::string sealFor(const std::string& board, const std::string& player,
                        std::int64_t score) const;

    // The leaderboard the screen lists (the last one loaded or reported to).
    const std::string& screenBoard() const { return screenBoard_; }
    const std::filesystem::path& file() const { return file_; }
    // Tests: waits for the background thread (never the game thread).
    bool waitIdle(std::chrono::milliseconds bound) { return worker_->waitIdle(bound); }

  private:
    std::filesystem::path file_;
    bool debugLog_ = false;
    bool authenticated_ = false;
    std::string screenBoard_;
    AliveToken alive_ = makeAliveToken();
    std::unique_ptr<BackgroundWorker> worker_;  // last: joined before the rest goes
};

}  // namespace platform
