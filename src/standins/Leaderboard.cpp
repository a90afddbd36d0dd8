#include "standins/Leaderboard.h"

#include <stdexcept>
#include <utility>

#include "standins/LocalLeaderboard.h"

namespace platform {
namespace {

std::unique_ptr<LeaderboardService>& slot() {
    static std::unique_ptr<LeaderboardService> service;
    return service;
}

}  // namespace

LeaderboardService& LeaderboardService::current() {
    if (!slot()) slot() = std::make_unique<LocalLeaderboard>();
    return *slot();
}

std::unique_ptr<LeaderboardService> LeaderboardService::install(
    std::unique_ptr<LeaderboardService> s) {
    return std::exchange(slot(), std::move(s));
}

void ScriptedLeaderboard::authenticate(std::function<void(bool)> done) {
    ++signIns;
    runLater(
        delay,
        [this, done = std::move(done)] {
            authenticated_ = signInSucceeds;
            done(signInSucceeds);
        },
        alive_);
}

void ScriptedLeaderboard::loadScores(const std::string& leaderboardId, ScoreStart, int,
                                     ScoreCollection, ScoreTimeSpan,
                                     std::function<void(const ScoreData&)> done) {
    if (throwOnLoad) throw std::runtime_error("scripted load failure");
    ++loads;
    loadedFrom = leaderboardId;
    runLater(
        delay,
        [this, done = std::move(done)] {
            ScoreData data;
            data.ok = true;
            data.playerScore = playerScore;
            if (playerScore) data.scores.push_back({"player", *playerScore});
            done(data);
        },
        alive_);
}

void ScriptedLeaderboard::reportScore(std::int64_t score, const std::string& leaderboardId,
                                      std::function<void(bool)> done) {
    reports.push_back(score);
    reportedTo.push_back(leaderboardId);
    runLater(
        delay,
        [this, score, done = std::move(done)] {
            if (reportSucceeds && (!playerScore || score > *playerScore)) playerScore = score;
            if (done) done(reportSucceeds);
        },
        alive_);
}

}  // namespace platform
