// The statistics in the whole game: which matches count and how, the record kept in the store
// across runs, and the panel with its pages, its reset prompt and both languages.
#include <string>

#include "OffersFixture.h"
#include "UIFixture.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "screens/StatisticsManager.h"
#include "store/SqliteStore.h"

namespace testing_ui {
namespace {

using Key = ui::StatisticsManager;

class Statistics : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
    const match::Statistics& record() { return game->statistics().statistics(); }
    // The record as the store holds it.
    match::Statistics stored() {
        const auto s = match::Statistics::fromText(store().GetString(Key::kStoreKey));
        EXPECT_TRUE(s) << store().GetString(Key::kStoreKey);
        return s.value_or(match::Statistics{});
    }
    void openPanel() { ASSERT_TRUE(press("StartGame/Content/StatisticsButton")); }
    std::string cell(const char* table, int row, int players) {
        return text(&at("StatisticsPanel/Content/" + std::string(table) + "/Value" +
                        std::to_string(row) + "." + std::to_string(players)));
    }
};

TEST_F(Statistics, AWonMatchFromTheMenusCountsWithItsLengthAndCoins) {
    startComputerMatch(1, 3, 2);
    EXPECT_EQ(stored().openMatch(), (match::MatchKind{true, 1, 3})) << "kept open while it runs";
    advance(90);
    ASSERT_TRUE(gm().matchRunning());
    const double started = engine().time() - 90;
    endMatchWithWinner(0);
    const double length = engine().time() - started;
    advance(2);  // the win panel's tally
    const match::ComputerRecord& r = record().computer(1, 3);
    EXPECT_NEAR(r.seconds, length, 0.05);
    EXPECT_GT(r.coins, 0);
    EXPECT_EQ(r, (match::ComputerRecord{.played = 1,
                                        .won = 1,
                                        .streak = 1,
                                        .bestStreak = 1,
                                        .coins = match::CoinWallet::readBalance(),
                                        .finished = 1,
                                        .seconds = r.seconds}));
    EXPECT_EQ(stored(), record());
    EXPECT_FALSE(stored().openMatch());
}

TEST_F(Statistics, AComputerWinIsALossAndBreaksTheStreak) {
    for (int i = 0; i < 2; ++i) {
        startComputerMatch(0, 2, 0);
        endMatchWithWinner(0);
        advance(2);
        ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
        advance(1.5);
    }
    startComputerMatch(0, 2, 0);
    endMatchWithWinner(2);  // the computer seat of a two-player game
    const match::ComputerRecord& r = record().computer(0, 2);
    EXPECT_EQ(r, (match::ComputerRecord{.played = 3,
                                        .won = 2,
                                        .lost = 1,
                                        .streak = 0,
                                        .bestStreak = 2,
                                        .coins = r.coins,
                                        .finished = 3,
                                        .seconds = r.seconds}));
}

TEST_F(Statistics, ANewGameConfirmedDuringAMatchIsALossWithoutALength) {
    startComputerMatch(2, 4, 1);
    advance(30);
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/NewGameButton"));
    ASSERT_TRUE(press("startNewGame/Content/YesButton"));
    const match::ComputerRecord& r = record().computer(2, 4);
    EXPECT_EQ(r.played, 1);
    EXPECT_EQ(r.lost, 1);
    EXPECT_EQ(r.finished, 0);
    EXPECT_EQ(stored(), record());
    EXPECT_FALSE(stored().openMatch());
}

TEST_F(Statistics, LocalGamesCountApartAndMatchesNotStartedFromTheMenusNotAtAll) {
    // The match set up at launch under the start screen is no match of the player's.
    endMatchWithWinner(0);
    advance(2);
    EXPECT_EQ(record(), match::Statistics{});
    EXPECT_FALSE(store().HasKey(Key::kStoreKey)) << "nothing written while unused";

    startLocalMatch(0, 3);
    advance(40);
    endMatchWithWinner(1);
    EXPECT_EQ(record().local(0, 3).played, 1);
    EXPECT_EQ(record().local(0, 3).finished, 1);
    EXPECT_GE(record().local(0, 3).seconds, 40);
    EXPECT_EQ(record().computer(0, 3), match::ComputerRecord{});
}

TEST_F(Statistics, AMatchLeftOpenByTheLastRunCountsAsLostAtTheNextStart) {
    testing_support::TempFolder folder;
    const auto file = folder / "ludo.db";
    useStoreIn(file);
    start();
    startComputerMatch(0, 4, 0);
    advance(20);
    game.reset();  // the window closed, or the process died, in the middle of the match

    useStoreIn(file);
    start();
    const match::ComputerRecord& r = record().computer(0, 4);
    EXPECT_EQ(r.played, 1);
    EXPECT_EQ(r.lost, 1);
    EXPECT_FALSE(record().openMatch());
    EXPECT_EQ(stored(), record()) << "written back at once";
}

TEST_F(Statistics, AnUnreadableRecordIsKeptAsideAndAFreshOneStarts) {
    store().SetString(Key::kStoreKey, "{\"version\":1,\"computer\":{\"quick.2\":{\"won\":\"x\"}}}");
    platform::LogCapture log;
    start();
    EXPECT_TRUE(log.contains("Stored statistics are unreadable"));
    EXPECT_EQ(record(), match::Statistics{});
    EXPECT_EQ(store().GetString(Key::kDamagedKey),
              "{\"version\":1,\"computer\":{\"quick.2\":{\"won\":\"x\"}}}");
    openPanel();
    EXPECT_EQ(cell("ComputerTable", 1, 2), "0");
    startComputerMatch(0, 2, 0);
    EXPECT_EQ(stored().computer(0, 2).played, 1);
}

TEST_F(Statistics, ThePanelShowsEachPageAndTheResetAsksFirst) {
    store().SetString(
        Key::kStoreKey,
        R"({"version":1,"computer":{"quick.4":{"played":12,"won":7,"lost":5,"streak":2,)"
        R"("bestStreak":4,"coins":9840,"finished":11,"seconds":4290}},)"
        R"("local":{"master.2":{"played":2,"finished":1,"seconds":3725}}})");
    start();
    openPanel();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"StatisticsPanel"});
    const std::vector<std::string> quick4 = {"12", "7", "5", "58%", "2", "4", "9840", "6:30"};
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(cell("ComputerTable", row, 4), quick4[static_cast<std::size_t>(row - 1)]) << row;
    EXPECT_EQ(cell("ComputerTable", 4, 2), "-") << "no rate before a match";
    EXPECT_EQ(cell("ComputerTable", 8, 3), "-");
    EXPECT_FALSE(at("StatisticsPanel/Content/QuickTab").button->interactable);

    ASSERT_TRUE(press("StatisticsPanel/Content/LocalTab"));
    ASSERT_TRUE(press("StatisticsPanel/Content/MasterTab"));
    EXPECT_FALSE(shown(&at("StatisticsPanel/Content/ComputerTable")));
    EXPECT_EQ(cell("LocalTable", 1, 2), "2");
    EXPECT_EQ(cell("LocalTable", 2, 2), "1");
    EXPECT_EQ(cell("LocalTable", 3, 2), "1:02:05");
    EXPECT_FALSE(press("StatisticsPanel/Content/MasterTab")) << "the page shown takes no press";

    // Refused by the back key, which closes the prompt before the panel.
    ASSERT_TRUE(press("StatisticsPanel/Content/ResetButton"));
    EXPECT_EQ(openPanels(), (std::vector<std::string>{"StatisticsPanel", "StatisticsReset"}));
    backKey();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"StatisticsPanel"});
    EXPECT_EQ(record().computer(0, 4).played, 12);
    ASSERT_TRUE(press("StatisticsPanel/Content/ResetButton"));
    ASSERT_TRUE(press("StatisticsReset/Content/NoButton"));
    EXPECT_EQ(record().local(2, 2).played, 2);

    ASSERT_TRUE(press("StatisticsPanel/Content/ResetButton"));
    ASSERT_TRUE(press("StatisticsReset/Content/YesButton"));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"StatisticsPanel"});
    EXPECT_EQ(cell("LocalTable", 1, 2), "0");
    EXPECT_EQ(record(), match::Statistics{});
    EXPECT_EQ(stored(), match::Statistics{});
    backKey();
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(shown(ui().StartGame));
}

TEST_F(Statistics, AMatchAgainstExpertOpponentsCountsOnTheExpertPage) {
    ASSERT_TRUE(press("StartGame/Content/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    backKey();
    startComputerMatch(0, 2, 0);
    endMatchWithWinner(0);
    advance(2);
    EXPECT_EQ(record().computer(0, 2, true).won, 1);
    EXPECT_EQ(record().computer(0, 2), match::ComputerRecord{});
    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    advance(1.5);
    openPanel();
    EXPECT_EQ(cell("ComputerTable", 2, 2), "0") << "the Standard page first";
    ASSERT_TRUE(press("StatisticsPanel/Content/ExpertTab"));
    EXPECT_EQ(cell("ComputerTable", 2, 2), "1");
    EXPECT_FALSE(press("StatisticsPanel/Content/ExpertTab")) << "the page shown takes no press";
    ASSERT_TRUE(press("StatisticsPanel/Content/LocalTab"));
    EXPECT_FALSE(shown(&at("StatisticsPanel/Content/ExpertTab"))) << "local games have none";
}

// Easy opponents (the third press) have a page of their own beside Standard and Expert.
TEST_F(Statistics, AMatchAgainstEasyOpponentsCountsOnTheEasyPage) {
    ASSERT_TRUE(press("StartGame/Content/SettingsButton"));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    backKey();
    startComputerMatch(1, 2, 0);
    endMatchWithWinner(0);
    advance(2);
    const match::Statistics r = record();
    EXPECT_EQ(r.easy(1, 2).won, 1);
    EXPECT_GT(r.easy(1, 2).coins, 0);
    EXPECT_EQ(r.computer(1, 2, true), match::ComputerRecord{});
    EXPECT_EQ(r.computer(1, 2), match::ComputerRecord{});
    EXPECT_EQ(stored(), r);
    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    advance(1.5);
    openPanel();
    ASSERT_TRUE(press("StatisticsPanel/Content/ClassicTab"));
    EXPECT_EQ(text(&at("StatisticsPanel/Content/EasyTab/Label")), "Easy");
    ASSERT_TRUE(press("StatisticsPanel/Content/EasyTab"));
    EXPECT_EQ(cell("ComputerTable", 1, 2), "1") << "won";
    EXPECT_FALSE(press("StatisticsPanel/Content/EasyTab"));
    ASSERT_TRUE(press("StatisticsPanel/Content/ExpertTab"));
    EXPECT_EQ(cell("ComputerTable", 1, 2), "0");
    ui().ChangeLanguageButtonAction();
    EXPECT_EQ(text(&at("StatisticsPanel/Content/EasyTab/Label")), "Kolay");
}

TEST_F(Statistics, EveryTextFollowsTheLanguage) {
    store().SetString(Key::kStoreKey,
                      R"({"version":1,"computer":{"quick.2":{"played":3,"won":1}}})");
    start();
    EXPECT_EQ(text(&at("StartGame/Content/StatisticsButton/Label")), "Statistics");
    ui().ChangeLanguageButtonAction();
    EXPECT_EQ(text(&at("StartGame/Content/StatisticsButton/Label")), "İstatistikler");
    openPanel();
    EXPECT_EQ(text(&at("StatisticsPanel/Content/Title")), "İstatistikler");
    EXPECT_EQ(text(&at("StatisticsPanel/Content/ComputerTab/Label")), "Bilgisayar");
    EXPECT_EQ(text(&at("StatisticsPanel/Content/QuickTab/Label")), "Hızlı");
    EXPECT_EQ(text(&at("StatisticsPanel/Content/Header2")), "2\nOyuncu");
    EXPECT_EQ(text(&at("StatisticsPanel/Content/ComputerTable/Title4")), "Kazanma Oranı");
    EXPECT_EQ(cell("ComputerTable", 4, 2), "%33");
    EXPECT_EQ(text(&at("StatisticsReset/Content/YesButton/Label")), "Evet");
}

// The double-coins reward adds to the coins of the win it doubles.
class StatisticsOfTheDoubleCoins : public OffersFixture {};

TEST_F(StatisticsOfTheDoubleCoins, TheDoubledCoinsCountWithTheWin) {
    startWithServices();
    waitForFirstVideo();
    startComputerMatch(0, 2, 0);
    ASSERT_TRUE(press("adPopup1/Content/NoButton"));
    endMatchWithWinner(0);
    ASSERT_TRUE(press("spinPanel/Content/NoButton"));
    advance(2.0);
    const std::int32_t points = gm().earnedCoins;
    EXPECT_EQ(game->statistics().statistics().computer(0, 2).coins, points);
    ASSERT_TRUE(press("WinAIPanel/Content/DoubleCoinsButton"));
    watchToTheEnd();
    EXPECT_EQ(game->statistics().statistics().computer(0, 2).coins, 2 * points);
}

}  // namespace
}  // namespace testing_ui
