#pragma once
// The leaderboard service as the game needs it: sign-in, the player's score, score reports and
// the service's own leaderboard screen. There is no Linux SDK: the desktop game keeps a local
// leaderboard in its SQLite file (LocalLeaderboard.h); tests use ScriptedLeaderboard. Every
// answer reaches the game on the main loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Later.h"

namespace platform {

enum class ScoreStart { Top, PlayerCentered };
enum class ScoreCollection { Public, Social };
enum class ScoreTimeSpan { AllTime, Week, Today };

struct ScoreEntry {
    std::string player;
    std::int64_t score = 0;
};

struct ScoreData {
    bool ok = false;
    std::vector<ScoreEntry> scores;
    std::optional<std::int64_t> playerScore;  // absent: the player has no score there
};

class LeaderboardService {
  public:
    virtual ~LeaderboardService() = default;

    virtual void setDebugLog(bool enabled) = 0;
    virtual void activate() = 0;  // becomes the active social service
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void loadScores(const std::string& leaderboardId, ScoreStart start, int rowCount,
                            ScoreCollection collection, ScoreTimeSpan span,
                            std::function<void(const ScoreData&)> done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void showLeaderboardUI() = 0;

    static LeaderboardService& current();  // the local one until another is installed
    static std::unique_ptr<LeaderboardService> install(std::unique_ptr<LeaderboardService> s);
};

// Tests: sign-in answer, the player's score on the service, failures, delays on the virtual
// clock (0: the next frame); reports and screens are recorded.
class ScriptedLeaderboard final : public LeaderboardService {
  public:
    bool signInSucceeds = true;
    double delay = 0.0;
    std::optional<std::int64_t> playerScore;
    bool throwOnLoad = false;  // loadScores throws while issuing the request
    bool reportSucceeds = true;

    bool debugLog = false;
    bool active = false;
    int signIns = 0;
    int loads = 0;
    std::vector<std::int64_t> reports;
    std::vector<std::string> reportedTo;
    std::string loadedFrom;
    int screens = 0;

    void setDebugLog(bool enabled) override { debugLog = enabled; }
    void activate() override { active = true; }
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return authenticated_; }
    void loadScores(const std::string& leaderboardId, ScoreStart start, int rowCount,
                    ScoreCollection collection, ScoreTimeSpan span,
                    std::function<void(const ScoreData&)> done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void showLeaderboardUI() override { ++screens; }

  private:
    bool authenticated_ = false;
    AliveToken alive_ = makeAliveToken();
};

}  // namespace platform
