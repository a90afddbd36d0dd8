#pragma once
// The leaderboard manager: publishes the coin balance on one leaderboard and uses it as the
// balance's backup. Signs in when the scene starts, raises the local balance to a higher score
// held by the service, reports every new balance and opens the service's own screen. The
// service is platform::LeaderboardService::current(); its answers arrive on the main loop.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Element.h"
#include "engine/Later.h"
#include "standins/Leaderboard.h"

namespace services {

class MatchLink;

class LeaderboardManager : public platform::Behaviour {
  public:
    static LeaderboardManager* instance;
    std::string LEADERBOARD_ID;           // from the build setting "leaderboard.id"
    std::string GameCenterLeaderboardID;  // "leaderboard.ios_id"; not used on Android
    bool isUserLoggedIn = false;
    // The balance and the start screen's match; set before the start step (none: no balance
    // is reconciled).
    MatchLink* matchLink = nullptr;

    LeaderboardManager() = default;
    LeaderboardManager(const LeaderboardManager&) = delete;
    ~LeaderboardManager() override;

    void Awake();  // creation step
    void Start();  // start step: sign in, reconcile, set up the match under the start screen

    void ConnectOrDisconnectOnGooglePlayGames();
    void AdjustStoreVariables();
    void ReportScore(std::int32_t score);
    void ShowLeaderBoard();

    // The reconciliation of a loaded score with the stored balance.
    void onScoresLoaded(const platform::ScoreData& data);

  private:
    bool signingIn_ = false;
    platform::AliveToken alive_ = platform::makeAliveToken();
};

}  // namespace services
