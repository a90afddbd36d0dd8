// The leaderboard manager over a scriptable service, and the desktop's local leaderboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "services/ServicesFixture.h"
#include "standins/LocalLeaderboard.h"
#include "store/CoinKey.h"
#include "store/Crypto.h"
#include "store/MemoryStore.h"
#include "store/SqliteStore.h"

namespace {

using platform::LogCapture;
using testing_services::PrintTo;

class LeaderboardTest : public testing_services::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        createServices();
    }

    void signIn() {
        board().ConnectOrDisconnectOnGooglePlayGames();
        step(3);
    }
};

// What the manager asks of the match: the start screen's match at once, and after the sign-in
// the stored balance shown, raised first to a higher score that fits the coin range.
struct LinkReconcile {
    const char* name;
    std::int32_t stored;
    std::optional<std::int64_t> remote;
    std::int32_t after;
};

class LinkReconcileTest : public LeaderboardTest,
                          public ::testing::WithParamInterface<LinkReconcile> {};

TEST_P(LinkReconcileTest, StartSetsUpTheStartScreensMatchAndShowsTheReconciledBalance) {
    const LinkReconcile& r = GetParam();
    link.stored = r.stored;
    leaderboard->playerScore = r.remote;
    board().Start();
    EXPECT_EQ(link.startScreenMatches, 1);
    EXPECT_EQ(link.shown, 0) << "nothing shown before the sign-in answers";
    step(4);
    ASSERT_TRUE(board().isUserLoggedIn);
    EXPECT_EQ(link.stored, r.after);
    EXPECT_EQ(link.shown, r.after);
    EXPECT_EQ(link.startScreenMatches, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, LinkReconcileTest,
    ::testing::Values(LinkReconcile{"HigherRemoteRaises", 500, 1200, 1200},
                      LinkReconcile{"LowerRemoteKeeps", 1200, 500, 1200},
                      LinkReconcile{"NoRemoteScoreKeeps", 1500, std::nullopt, 1500},
                      LinkReconcile{"BeyondThirtyTwoBitsKeeps", 900,
                                    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1,
                                    900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, AScoreBeyondTheCoinRangeIsLoggedAsAWarning) {
    link.stored = 10;
    leaderboard->playerScore = std::int64_t{5'000'000'000};
    LogCapture log;
    signIn();
    ASSERT_TRUE(log.contains("5000000000"));
    EXPECT_EQ(balance(), 10);
}

TEST_F(LeaderboardTest, ReportsSendTheBalanceOnceSignedInAndLogTheAnswer) {
    link.stored = 1200;
    leaderboard->playerScore = 500;
    signIn();
    LogCapture log;
    board().ReportScore(1200);
    step(2);
    EXPECT_EQ(leaderboard->reports, std::vector<std::int64_t>{1200});
    EXPECT_EQ(leaderboard->reportedTo, std::vector<std::string>{"coins"});
    EXPECT_THAT(log.lines, ::testing::SizeIs(2));
    EXPECT_EQ(log.lines.at(0).text, "SCORE REPORTED 1200");
    EXPECT_EQ(log.lines.at(1).text, "1200");
}

TEST_F(LeaderboardTest, AFailedSignInSkipsReportsAndQueuesNothing) {
    leaderboard->signInSucceeds = false;
    LogCapture log;
    signIn();
    EXPECT_TRUE(log.contains("Login failed"));
    EXPECT_FALSE(board().isUserLoggedIn);
    EXPECT_FALSE(platform::KeyValueStore::current().HasKey("signedIn"));
    board().ReportScore(900);
    leaderboard->signInSucceeds = true;
    signIn();
    step(2);
    EXPECT_TRUE(board().isUserLoggedIn);
    EXPECT_TRUE(leaderboard->reports.empty());
}

TEST_F(LeaderboardTest, TheButtonWhileSignedOutSignsInAndShowsNoScreen) {
    leaderboard->signInSucceeds = false;
    signIn();
    const int before = leaderboard->signIns;
    leaderboard->signInSucceeds = true;
    board().ShowLeaderBoard();
    EXPECT_EQ(leaderboard->signIns, before + 1);
    step(3);
    EXPECT_EQ(leaderboard->screens, 0);
    board().ShowLeaderBoard();
    EXPECT_EQ(leaderboard->screens, 1);
    EXPECT_EQ(leaderboard->signIns, before + 1);
}

TEST_F(LeaderboardTest, ASecondSignInWaitsForTheFirstAnswer) {
    board().ConnectOrDisconnectOnGooglePlayGames();
    board().ShowLeaderBoard();
    EXPECT_EQ(leaderboard->signIns, 1);
}

TEST_F(LeaderboardTest, AFlaggedDeviceNeitherSignsInNorReports) {
    managers.integrity->probes = {{"test probe", [] { return true; }}};
    LogCapture log;
    managers.integrity->Start();
    EXPECT_TRUE(services::DeviceIntegrityCheck::deviceFlagged());
    EXPECT_TRUE(log.contains("Device integrity: test probe"));
    signIn();
    EXPECT_EQ(leaderboard->signIns, 0);
    leaderboard->authenticate([](bool) {});  // signed in behind the manager's back
    step(2);
    board().ReportScore(100);
    step(2);
    EXPECT_TRUE(leaderboard->reports.empty());
}

TEST_F(LeaderboardTest, ALoadThatThrowsWhileIssuedIsSwallowed) {
    leaderboard->throwOnLoad = true;
    link.stored = 40;
    signIn();
    EXPECT_TRUE(board().isUserLoggedIn);
    EXPECT_EQ(balance(), 40);
}

// The game's own record restores a balance the store lost; an edited one restores nothing.
struct LocalRecord {
    const char* name;
    bool editedByHand;
    std::int32_t restored;
};

class LocalRecordTest : public LeaderboardTest,
                        public ::testing::WithParamInterface<LocalRecord> {};

TEST_P(LocalRecordTest, RestoresALostBalanceOnlyWhenItIsTheGamesOwn) {
    testing_support::TempFolder folder;
    const auto file = folder / platform::LocalLeaderboard::kFileName;
    auto owned = std::make_unique<platform::LocalLeaderboard>(file);
    platform::LocalLeaderboard& local = *owned;
    platform::LeaderboardService::install(std::move(owned));
    const auto settle = [&] {
        ASSERT_TRUE(local.waitIdle(std::chrono::minutes(3)));
        step(2);
    };
    local.reportScore(50000, board().LEADERBOARD_ID, {});
    settle();
    if (GetParam().editedByHand) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "UPDATE leaderboard_scores SET score = 2000000000", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    ASSERT_EQ(balance(), 0) << "a fresh store: the balance is gone";
    board().ConnectOrDisconnectOnGooglePlayGames();
    settle();  // the sign-in answers and asks for the score
    settle();  // the score arrives and is reconciled
    ASSERT_TRUE(board().isUserLoggedIn);
    EXPECT_EQ(balance(), GetParam().restored);
}

INSTANTIATE_TEST_SUITE_P(Records, LocalRecordTest,
                         ::testing::Values(LocalRecord{"Sealed", false, 50000},
                                           LocalRecord{"EditedByHand", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the desktop's local leaderboard ----

class LocalLeaderboardTest : public ::testing::Test {
  protected:
    void settle() {
        ASSERT_TRUE(service->waitIdle(std::chrono::minutes(3)));
        engine.step();
    }
    std::optional<platform::ScoreData> load(platform::LocalLeaderboard& s, const std::string& id) {
        std::optional<platform::ScoreData> got;
        s.loadScores(id, platform::ScoreStart::PlayerCentered, 1, platform::ScoreCollection::Public,
                     platform::ScoreTimeSpan::AllTime,
                     [&](const platform::ScoreData& d) { got = d; });
        EXPECT_TRUE(s.waitIdle(std::chrono::minutes(3)));
        engine.step();
        return got;
    }

    testing_support::TempFolder folder;
    std::filesystem::path file = folder.path() / platform::LocalLeaderboard::kFileName;
    platform::Engine engine;
    std::unique_ptr<platform::LocalLeaderboard> service =
        std::make_unique<platform::LocalLeaderboard>(file);
};

TEST_F(LocalLeaderboardTest, KeepsTheBestScoreInAFileOfItsOwnThatOutlivesTheStore) {
    platform::DataDir::setOverride(folder.path());
    service = std::make_unique<platform::LocalLeaderboard>();
    auto store = platform::SqliteStore::open(folder / platform::SqliteStore::kFileName);
    ASSERT_NE(store, nullptr);
    store->SetString("PlayerName", "Ada");

    std::optional<bool> signedIn;
    service->authenticate([&](bool ok) { signedIn = ok; });
    settle();
    ASSERT_EQ(signedIn, true);
    EXPECT_TRUE(service->isAuthenticated());

    const auto none = load(*service, "coins");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->ok);
    EXPECT_FALSE(none->playerScore.has_value());

    std::vector<bool> answers;
    for (std::int64_t score : {std::int64_t{1300}, std::int64_t{900}, std::int64_t{5'000'000'000}})
        service->reportScore(score, score == 5'000'000'000 ? "other" : "coins",
                             [&](bool ok) { answers.push_back(ok); });
    settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(load(*service, "coins")->playerScore, 1300);
    EXPECT_EQ(load(*service, "other")->playerScore, 5'000'000'000);

    // The store is lost; the record that can restore its balance is not.
    store.reset();
    std::filesystem::remove(folder / platform::SqliteStore::kFileName);
    service = std::make_unique<platform::LocalLeaderboard>();
    EXPECT_EQ(load(*service, "coins")->playerScore, 1300);
    EXPECT_TRUE(std::filesystem::exists(folder / platform::LocalLeaderboard::kFileName));
    platform::DataDir::clearOverride();
}

TEST_F(LocalLeaderboardTest, AScoreEditedByHandIsNoScoreAndMakesNoCoins) {
    std::optional<bool> answer;
    service->reportScore(500, "coins", [&](bool ok) { answer = ok; });
    settle();
    ASSERT_EQ(answer, true);
    ASSERT_EQ(load(*service, "coins")->playerScore, 500);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE leaderboard_scores SET score = 2000000000", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    const auto edited = load(*service, "coins");
    ASSERT_TRUE(edited.has_value());
    EXPECT_FALSE(edited->playerScore.has_value());
    EXPECT_TRUE(edited->scores.empty());
    EXPECT_TRUE(log.contains("seal"));

    // The next report starts the record again from the real balance.
    service->reportScore(700, "coins", {});
    settle();
    EXPECT_EQ(load(*service, "coins")->playerScore, 700);
}

// A record is bound to its install: one copied in from another data folder (sealed there by the
// game itself after a real win) or sealed with the key material in the source alone restores
// nothing; the install's own record still does.
TEST_F(LocalLeaderboardTest, ARecordCopiedFromAnotherFolderOrSealedWithTheDefaultsRestoresNothing) {
    namespace fs = std::filesystem;
    testing_support::TempFolder other;
    {
        platform::LocalLeaderboard there(other / platform::LocalLeaderboard::kFileName);
        there.reportScore(5646, "coins", nullptr);
        ASSERT_TRUE(there.waitIdle(std::chrono::minutes(3)));
    }
    service->reportScore(4242, "coins", nullptr);
    settle();
    ASSERT_EQ(load(*service, "coins")->playerScore, 4242);
    const fs::path own = folder / "own-record.db";
    fs::copy_file(file, own);

    const auto sealedWithDefaults = [](std::int64_t score) {
        const std::string row =
            std::string("coins") + '\0' + "local" + '\0' + std::to_string(score);
        return platform::crypto::base64Encode(platform::crypto::hmacSha256(
            platform::coinRecordKey("local leaderboard record"), platform::crypto::asBytes(row)));
    };
    struct Case {
        const char* name;
        std::function<void()> lay;
        std::optional<std::int64_t> restores;
    };
    const Case cases[] = {
        {"a record copied from another folder",
         [&] {
             fs::copy_file(other / platform::LocalLeaderboard::kFileName, file,
                           fs::copy_options::overwrite_existing);
         },
         std::nullopt},
        {"a row sealed with the defaults",
         [&] {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             const std::string sql = "UPDATE leaderboard_scores SET score = 777777, seal = '" +
                                     sealedWithDefaults(777777) + "'";
             ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         },
         std::nullopt},
        {"the install's own record",
         [&] { fs::copy_file(own, file, fs::copy_options::overwrite_existing); }, 4242},
    };
    for (const Case& c : cases) {
        service.reset();
        c.lay();
        service = std::make_unique<platform::LocalLeaderboard>(file);
        LogCapture log;
        const auto loaded = load(*service, "coins");
        ASSERT_TRUE(loaded.has_value()) << c.name;
        EXPECT_EQ(loaded->playerScore, c.restores) << c.name;
        EXPECT_EQ(log.contains("seal"), !c.restores.has_value()) << c.name;
    }
}

TEST_F(LocalLeaderboardTest, ItsScreenListsTheScoresAndClosesWithItsButton) {
    platform::Element& canvas = engine.root().addChild("Canvas");
    service->reportScore(4321, "coins", nullptr);
    settle();
    service->showLeaderboardUI();
    settle();
    platform::Element* panel = canvas.find("LocalLeaderboardPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag, "panel");
    platform::Element* row = panel->find("LeaderboardRow0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->find("Rank")->label->text, "1");
    EXPECT_EQ(row->find("Coins")->label->text, "4.321");
    EXPECT_EQ(panel->find("LeaderboardRow1"), nullptr);
    platform::Element* close = panel->child(0)->find("LeaderboardClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->tag, "backbutton");
    EXPECT_TRUE(platform::press(*close));
    EXPECT_EQ(canvas.find("LocalLeaderboardPanel"), nullptr);
}

// The names come from the score table and the store, both outside the program.
TEST_F(LocalLeaderboardTest, NamesOnItsScreenAreOneShortLineDrawnAsTyped) {
    platform::Element& canvas = engine.root().addChild("Canvas");
    auto previous = platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
    platform::KeyValueStore::current().SetString("PlayerName", "<b>Ada</b>\x1b[2J");
    service->reportScore(4321, "coins", nullptr);
    settle();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO leaderboard_scores VALUES ('coins', ?1, 100, ?2)", -1,
                           &put, nullptr);
        const std::string name = "<size=400>Eve\nthe second line " + std::string(500, 'e');
        const std::string seal = service->sealFor("coins", name, 100);
        sqlite3_bind_text(put, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, seal.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    service->showLeaderboardUI();
    settle();
    platform::KeyValueStore::install(std::move(previous));

    platform::Element* panel = canvas.find("LocalLeaderboardPanel");
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* row;
        std::string name;
        std::string coins;
        std::string avatar;
    } rows[] = {
        // The player's own line shows the stored name and avatar (12 when none is stored).
        {"LeaderboardRow0", "<b>Ada</b>[2J", "4.321", "avatar_12"},
        {"LeaderboardRow1", "<size=400>Evethe second line eee", "100", "bot_1"},
    };
    for (const auto& want : rows) {
        platform::Element* row = panel->find(want.row);
        ASSERT_NE(row, nullptr) << want.row;
        const platform::Element* name = row->find("Name");
        EXPECT_EQ(name->label->text, want.name);
        EXPECT_FALSE(name->label->richText) << want.row;
        EXPECT_EQ(row->find("Coins")->label->text, want.coins);
        EXPECT_EQ(row->find("Avatar")->picture->sprite, want.avatar);
    }
    // Only the player's own line is marked.
    EXPECT_NE(panel->find("LeaderboardRow0")->picture->color,
              panel->find("LeaderboardRow1")->picture->color);
}

TEST_F(LocalLeaderboardTest, AFileThatIsNotADatabaseFailsTheSignIn) {
    std::ofstream(file) << "not a database, just text that is long enough to be read as a header";
    std::optional<bool> signedIn;
    LogCapture log;
    service->authenticate([&](bool ok) { signedIn = ok; });
    settle();
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(service->isAuthenticated());
    EXPECT_TRUE(log.contains("Local leaderboard"));
}

}  // namespace
