#include "services/LeaderboardManager.h"

#include <limits>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/DeviceIntegrity.h"
#include "services/MatchLink.h"
#include "store/KeyValueStore.h"

namespace services {

using platform::Log;

LeaderboardManager* LeaderboardManager::instance = nullptr;

LeaderboardManager::~LeaderboardManager() {
    // Only the published object clears the pointer, so destroying an older one leaves a newer one
    // in place.
    if (instance == this) instance = nullptr;
}

void LeaderboardManager::Awake() {
    instance = this;
    LEADERBOARD_ID = platform::Settings::get("leaderboard.id");
    GameCenterLeaderboardID = platform::Settings::get("leaderboard.ios_id");
}

void LeaderboardManager::Start() {
    auto& service = platform::LeaderboardService::current();
    service.setDebugLog(true);
    service.activate();
    ConnectOrDisconnectOnGooglePlayGames();
    AdjustStoreVariables();
    if (matchLink != nullptr) matchLink->setUpStartScreenMatch();
}

void LeaderboardManager::ConnectOrDisconnectOnGooglePlayGames() {
    if (DeviceIntegrityCheck::deviceFlagged()) return;
    if (signingIn_) return;  // one answer is on its way
    signingIn_ = true;
    platform::LeaderboardService::current().authenticate(
        [this, alive = std::weak_ptr<const void>(alive_)](bool success) {
            if (alive.expired()) return;
            // Cleared before the result is looked at, so a failed login can be tried again.
            signingIn_ = false;
            if (!success) {
                Log::info("Login failed");
                return;
            }
            AdjustStoreVariables();
            Log::info("Login Success");
            platform::KeyValueStore::current().SetString("signedIn", "true");
            isUserLoggedIn = true;
        });
}

void LeaderboardManager::AdjustStoreVariables() {
    auto& service = platform::LeaderboardService::current();
    if (!service.isAuthenticated()) return;
    try {
        service.loadScores(
            LEADERBOARD_ID, platform::ScoreStart::PlayerCentered, 1,
            platform::ScoreCollection::Public, platform::ScoreTimeSpan::AllTime,
            [this, alive = std::weak_ptr<const void>(alive_)](const platform::ScoreData& data) {
                if (!alive.expired()) onScoresLoaded(data);
            });
    } catch (...) {
        // Swallowed: the next sign-in reconciles again.
    }
}

void LeaderboardManager::onScoresLoaded(const platform::ScoreData& data) {
    // The match setup under the start screen has read (and warned about) the same value.
    if (matchLink == nullptr) return;
    const std::int32_t balance = matchLink->storedBalance();
    matchLink->setShownBalance(balance);
    Log::info("SCORES LOADED..." + std::to_string(balance));
    if (!data.playerScore) return;
    const std::int64_t score = *data.playerScore;
    if (std::int64_t{balance} >= score) return;
    // The game never reports more than a 32-bit balance; a larger score is not ours to trust.
    if (score > std::numeric_limits<std::int32_t>::max()) {
        Log::warning("Leaderboard score " + std::to_string(score) +
                     " is beyond the coin range; the stored balance is kept");
        return;
    }
    Log::info("scores loaded sonrasi :" + std::to_string(score));
    matchLink->storeBalance(score);
    matchLink->showStoredBalance();
}

void LeaderboardManager::ReportScore(std::int32_t score) {
    auto& service = platform::LeaderboardService::current();
    if (DeviceIntegrityCheck::deviceFlagged() || !service.isAuthenticated()) return;
    service.reportScore(score, LEADERBOARD_ID,
                        [score, link = matchLink, alive = std::weak_ptr<const void>(alive_)](bool) {
                            Log::info("SCORE REPORTED " + std::to_string(score));
                            if (!alive.expired() && link != nullptr)
                                Log::info(std::to_string(link->storedBalance()));
                        });
}

void LeaderboardManager::ShowLeaderBoard() {
    // Without a successful sign-in, the call only starts one; the screen does not open by itself
    // afterwards.
    if (isUserLoggedIn)
        platform::LeaderboardService::current().showLeaderboardUI();
    else
        ConnectOrDisconnectOnGooglePlayGames();
}

}  // namespace services
