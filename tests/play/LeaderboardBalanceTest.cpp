// The leaderboard manager over a scriptable service in the whole game: what its reconciling and
// its start step do to the balance the match shows and to the match under the start screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "play/GameServicesFixture.h"
#include "store/KeyValueStore.h"

namespace {

using platform::LogCapture;
using testing_services::PrintTo;

class LeaderboardTest : public testing_services::GameServicesFixture {
  protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        createServices();
    }

    // The human's coin label (English short form).
    std::string coinLabel() {
        platform::Element& coin = gm().avatarPart(gm().PlayerchoosedColor, 3);
        return coin.child(0)->label->text;
    }
};

struct Reconcile {
    const char* name;
    std::optional<std::int32_t> local;  // none: nothing stored
    std::optional<std::int64_t> remote;
    std::int32_t after;
    const char* label;
};

class ReconcileTest : public LeaderboardTest, public ::testing::WithParamInterface<Reconcile> {};

TEST_P(ReconcileTest, OnlyAHigherRemoteScoreRaisesTheBalance) {
    const Reconcile& r = GetParam();
    if (r.local) match::CoinWallet::writeBalance(*r.local);
    gm().setChips();
    leaderboard->playerScore = r.remote;
    LogCapture log;
    board().Start();
    step(4);

    EXPECT_TRUE(board().isUserLoggedIn);
    EXPECT_EQ(balance(), r.after);
    EXPECT_EQ(gm().userChip, r.after);
    EXPECT_EQ(coinLabel(), r.label);
    EXPECT_TRUE(log.contains("SCORES LOADED..." + std::to_string(r.local.value_or(0))));
    EXPECT_EQ(log.contains("scores loaded sonrasi :"), r.after != r.local.value_or(0));
    EXPECT_EQ(leaderboard->loadedFrom, "coins");
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ReconcileTest,
    ::testing::Values(Reconcile{"HigherRemoteRestores", 500, 1200, 1200, "1,2K"},
                      Reconcile{"LowerRemoteChangesNothing", 1200, 500, 1200, "1,2K"},
                      Reconcile{"EqualChangesNothing", 700, 700, 700, "0,7K"},
                      Reconcile{"NoRemoteScoreChangesNothing", 1500, std::nullopt, 1500, "1,5K"},
                      Reconcile{"NothingStoredTakesTheRemote", std::nullopt, 2500, 2500, "2,5K"},
                      Reconcile{"BeyondThirtyTwoBitsIsIgnored", 900,
                                std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1, 900,
                                "0,9K"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, StartSignsInMarksTheStoreAndSetsUpTheMatchUnderTheMenus) {
    gm().ClearGame();
    LogCapture log;
    board().Start();
    EXPECT_TRUE(leaderboard->debugLog);
    EXPECT_TRUE(leaderboard->active);
    EXPECT_TRUE(gm().matchRunning());
    EXPECT_EQ(gm().PlayerchoosedColor, 0);
    EXPECT_EQ(leaderboard->loads, 0);  // the sign-in has not answered yet
    step(3);
    EXPECT_TRUE(log.contains("Login Success"));
    EXPECT_EQ(platform::KeyValueStore::current().GetString("signedIn"), "true");
    EXPECT_EQ(leaderboard->loads, 1);
}

TEST_F(LeaderboardTest, AnUnreadableBalanceIsWarnedAboutOnceThroughStartAndReports) {
    platform::KeyValueStore::current().SetString(match::CoinWallet::kBalanceKey, "not coins");
    leaderboard->playerScore = 300;
    gm().ClearGame();
    LogCapture log;
    board().Start();
    step(3);
    board().ReportScore(300);
    step(2);
    ASSERT_EQ(leaderboard->loads, 1);
    int warnings = 0;
    for (const auto& line : log.lines)
        warnings += line.text.find("coin balance is unreadable") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
