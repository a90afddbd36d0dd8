// A match kept at every hand-over and continued in a fresh game: the rest of the match is the
// one it would have been, the board is laid out as it was, the points of a win are the same; a
// kept match that cannot be read is dropped with a notice; the statistics count it once.
#include <string>
#include <vector>

#include "UIFixture.h"
#include "core/Position.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "game/CoinWallet.h"
#include "play/MatchFixture.h"
#include "game/MatchPosition.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "store/SqliteStore.h"

namespace testing_ui {
namespace {

using Keeper = ui::ResumeManager;
using testing_match::Recorder;
using testing_match::RollRecord;

constexpr const char* kContinue = "StartGame/Content/ContinueButton";

// Rolls as the match saw them, without the clock: a resumed run starts at another time.
std::vector<RollRecord> timeless(std::vector<RollRecord> rolls) {
    for (RollRecord& r : rolls)
        r.time = 0;
    return rolls;
}

class Resume : public UIFixture {
  protected:
    void TearDown() override {
        recorder.reset();
        UIFixture::TearDown();
    }
    void watch() {
        recorder = std::make_unique<Recorder>(gm());
        gm().observer = recorder.get();
    }
    Element& offer() { return at(kContinue); }
    bool offered() { return shown(&offer()); }
    std::string detail() { return text(offer().findPath("Detail")); }
    std::string seats() { return text(offer().findPath("Seats")); }
    bool noticeShown() { return shown(&at("StartGame/Content/Notice")); }
    // Presses for the human seats until `handOvers` hand-overs have passed.
    void playHandOvers(int handOvers) {
        playByPresses(7200, [&] { return recorder->handOvers >= handOvers; });
    }
    // The first seed whose Quick match one to one the human wins by pressing at once, played
    // on a fresh store and watched; 40 when none below it does.
    std::uint64_t firstSeedTheHumanWins() {
        std::uint64_t seed = 1;
        for (; seed < 40; ++seed) {
            useStore(std::make_unique<platform::MemoryStore>());
            start(seed);
            startComputerMatch(0, 2, 0);
            watch();
            if (!playByPresses()) break;
            if (recorder->winners.at(0) == 0) break;
        }
        return seed;
    }
    // The run is killed; a later one (another stream) continues the kept match to its end.
    void continueAfterAKill(std::uint64_t seed) {
        recorder.reset();
        game.reset();
        start(seed + 100);
        ASSERT_TRUE(offered());
        watch();
        ASSERT_TRUE(press(kContinue));
        ASSERT_TRUE(playByPresses());
    }

    std::unique_ptr<Recorder> recorder;
};

// One kept match at a hand-over: its text and how many rolls came before it.
struct Kept {
    std::string text;
    std::size_t rollsBefore = 0;
};

struct MatchCase {
    const char* name;
    bool computer;
    int mode, players, colour;
    std::uint64_t seed;
};
using testing_match::PrintTo;

class ResumeEveryHandOver : public Resume, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(ResumeEveryHandOver, TheRestOfTheMatchIsTheOneItWouldHaveBeen) {
    const MatchCase& c = GetParam();
    start(c.seed);
    if (c.computer) {
        startComputerMatch(c.mode, c.players, c.colour);
    } else {
        startLocalMatch(c.mode, c.players);
    }
    gm().WinStreak = 3;  // the points read the streak of this run
    watch();
    std::vector<Kept> kept;
    recorder->onHandOver = [&] {
        // The store holds what the previous hand-over kept: each one is written as it passes.
        if (!kept.empty()) {
            EXPECT_EQ(store().GetString(Keeper::kStoreKey), kept.back().text);
        }
        kept.push_back({gm().savedMatch().toText(), recorder->rolls.size()});
    };
    ASSERT_TRUE(playByPresses());
    const std::int32_t coins = gm().earnedCoins;
    advance(30);  // the end panels play out; a win's coins are stored
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey)) << "the end drops the kept match";
    const std::vector<RollRecord> whole = timeless(recorder->rolls);
    const int winner = recorder->winners.at(0);
    ASSERT_GT(kept.size(), 20u);

    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE("hand-over " + std::to_string(i));
        const auto saved = match::SavedMatch::fromText(kept[i].text);
        ASSERT_TRUE(saved) << kept[i].text;
        recorder.reset();
        useStore(std::make_unique<platform::MemoryStore>());
        store().SetString(Keeper::kStoreKey, kept[i].text);
        start(c.seed + 1000 + i);  // another stream: the kept one must take over
        ASSERT_TRUE(offered());
        watch();
        ASSERT_TRUE(press(kContinue));
        const core::Position now = match::positionOf(gm());
        ASSERT_EQ(now.squares, saved->position.squares) << "every occupant in its order";
        for (int s = 0; s < 4; ++s)
            ASSERT_EQ(now.seat(s).pieces, saved->position.seat(s).pieces);
        ASSERT_TRUE(playByPresses());
        ASSERT_EQ(timeless(recorder->rolls),
                  std::vector<RollRecord>(whole.begin() + static_cast<long>(kept[i].rollsBefore),
                                          whole.end()));
        ASSERT_EQ(recorder->winners.at(0), winner);
        ASSERT_EQ(gm().earnedCoins, coins) << "the same points for the same win";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Matches, ResumeEveryHandOver,
    ::testing::Values(MatchCase{"QuickTwoAgainstTheComputer", true, 0, 2, 1, 3},
                      MatchCase{"ClassicThreeAgainstTheComputer", true, 1, 3, 2, 11},
                      MatchCase{"MasterFourAgainstTheComputer", true, 2, 4, 3, 5},
                      MatchCase{"ClassicFourLocal", false, 1, 4, 0, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// A human win whose points depend on the time played, the streak and the board, continued at a
// later moment of another run.
TEST_F(Resume, AResumedWinEarnsWhatTheUninterruptedWinEarns) {
    std::uint64_t seed = 1;
    std::int32_t coins = 0;
    std::string text;
    double playedAtSave = 0;
    for (; seed < 40; ++seed) {
        start(seed);
        startComputerMatch(0, 2, 0);
        gm().WinStreak = 4;
        watch();
        int handOvers = 0;
        recorder->onHandOver = [&] {
            if (++handOvers == 12) text = gm().savedMatch().toText();
        };
        ASSERT_TRUE(playByPresses());
        if (recorder->winners.at(0) == 0 && handOvers > 12) {
            coins = gm().earnedCoins;
            break;
        }
    }
    ASSERT_GT(coins, 0) << "no seed gave the human a win";
    playedAtSave = match::SavedMatch::fromText(text)->playedSeconds;
    EXPECT_GT(playedAtSave, 0);
    useStore(std::make_unique<platform::MemoryStore>());
    store().SetString(Keeper::kStoreKey, text);
    start(seed);
    advance(250);  // the start screen stays a while: that time is not play
    watch();
    ASSERT_TRUE(press(kContinue));
    ASSERT_TRUE(playByPresses());
    EXPECT_EQ(recorder->winners.at(0), 0);
    EXPECT_EQ(gm().earnedCoins, coins);
}

// The run ends on the win panel, before the coins are stored: the match is still kept, and
// continuing it replays the winning hand-over, so the coins are stored once.
TEST_F(Resume, AWinIsKeptUntilItsCoinsAreStored) {
    const std::uint64_t seed = firstSeedTheHumanWins();
    ASSERT_EQ(recorder->winners.at(0), 0) << "no seed gave the human a win";
    const std::int32_t coins = gm().earnedCoins;
    ASSERT_GT(coins, 0);
    EXPECT_TRUE(store().HasKey(Keeper::kStoreKey));
    continueAfterAKill(seed);  // closed on the win panel
    EXPECT_EQ(recorder->winners.at(0), 0);
    EXPECT_EQ(gm().earnedCoins, coins);
    advance(30);
    EXPECT_EQ(match::CoinWallet::readBalance(), coins);
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey));
}

// The player takes a minute and a half over the winning turn, and the run is killed on the win
// panel: the kept match holds the time played up to the win, so the continued win, played at
// once, pays what the win paid (the replay's own time does not count instead).
TEST_F(Resume, AWinContinuedAfterAKillOnTheWinPanelPaysForTheTimeUpToTheWin) {
    const std::uint64_t seed = firstSeedTheHumanWins();
    ASSERT_EQ(recorder->winners.at(0), 0) << "no seed gave the human a win";
    const int handOversBeforeTheWin = recorder->handOvers;

    useStore(std::make_unique<platform::MemoryStore>());
    start(seed);
    startComputerMatch(0, 2, 0);
    watch();
    playHandOvers(handOversBeforeTheWin);
    ASSERT_FALSE(matchEnded());
    advance(90);  // the player thinks it over
    ASSERT_TRUE(playByPresses());
    ASSERT_EQ(recorder->winners.at(0), 0);
    const double played = engine().time() - gm().startingTime;
    const std::int32_t coins = gm().earnedCoins;
    const auto kept = match::SavedMatch::fromText(store().GetString(Keeper::kStoreKey));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->wonAfterSeconds);
    EXPECT_NEAR(*kept->wonAfterSeconds, played, 3.0) << "the time up to the win";
    EXPECT_GE(*kept->wonAfterSeconds - kept->playedSeconds, 90) << "the thinking is kept";
    continueAfterAKill(seed);  // killed on the win panel
    EXPECT_EQ(recorder->winners.at(0), 0);
    EXPECT_EQ(gm().earnedCoins, coins) << "the same pay as the win before the kill";
    advance(30);
    EXPECT_EQ(match::CoinWallet::readBalance(), coins);
}

TEST_F(Resume, TheOfferNamesTheModeAndSeatsInBothLanguages) {
    start(2);
    startComputerMatch(1, 3, 2);
    watch();
    playHandOvers(3);
    const std::string kept = store().GetString(Keeper::kStoreKey);
    ASSERT_FALSE(kept.empty());

    useStore(std::make_unique<platform::MemoryStore>());
    store().SetString(Keeper::kStoreKey, kept);
    start(2);
    EXPECT_TRUE(offered());
    EXPECT_FALSE(shown(&at("StartGame/Content/Title"))) << "the offer takes the title's place";
    EXPECT_EQ(text(offer().findPath("Label")), "Continue");
    EXPECT_EQ(detail(), "Classic · 3 players · against the computer");
    EXPECT_EQ(seats(), "Player, Bot 1, Bot 2");
    ui().ChangeLanguageButtonAction();
    EXPECT_EQ(text(offer().findPath("Label")), "Devam Et");
    EXPECT_EQ(detail(), "Klasik · 3 oyuncu · bilgisayara karşı");

    useStore(std::make_unique<platform::MemoryStore>());
    start(3, localization::SystemLanguage::Turkish);
    startLocalMatch(2, 2);
    watch();
    playHandOvers(2);
    const std::string local = store().GetString(Keeper::kStoreKey);
    useStore(std::make_unique<platform::MemoryStore>());
    store().SetString(Keeper::kStoreKey, local);
    start(3, localization::SystemLanguage::Turkish);
    EXPECT_EQ(detail(), "Usta · 2 oyuncu · yerel oyun");
    EXPECT_EQ(seats(), "Oyuncu 1, Oyuncu 2");
}

TEST_F(Resume, ANewMatchOrAConfirmedNewGameDropsTheKeptOne) {
    start(4);
    startComputerMatch(0, 4, 0);
    watch();
    playHandOvers(2);
    ASSERT_TRUE(store().HasKey(Keeper::kStoreKey));
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ui().NewGameButtonAction();
    ui().startNewGameYesButtonAction();
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey));
    EXPECT_FALSE(offered());

    startComputerMatch(0, 2, 0);
    watch();
    playHandOvers(2);
    const std::string kept = store().GetString(Keeper::kStoreKey);
    useStore(std::make_unique<platform::MemoryStore>());
    store().SetString(Keeper::kStoreKey, kept);
    start(4);
    ASSERT_TRUE(offered());
    startLocalMatch(0, 2);
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey)) << "until the new match's first hand-over";
    EXPECT_FALSE(offered());
}

// The launch's board under the start screen is no match of the player's: it keeps nothing.
TEST_F(Resume, OnlyMatchesFromTheMenusAreKept) {
    start(5);
    watch();
    playHandOvers(4);
    ASSERT_GE(recorder->handOvers, 4);
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey));
}

struct Damage {
    const char* name;
    std::string text;
};

// A kept match as a run writes it: Quick, two seats, the human to roll.
std::string soundText() {
    match::SavedMatch m;
    m.position = core::Position::setUp(0, 2);
    m.aiCoins = {120};
    m.random = core::Rng(9).state();
    m.names = {std::string("Player"), std::nullopt, std::string("Bot 1"), std::nullopt};
    return m.toText();
}

class DamagedSave : public Resume, public ::testing::WithParamInterface<Damage> {};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_P(DamagedSave, IsDroppedWithOneLineAndANoticeAndTheBalanceStays) {
    store().SetString(match::CoinWallet::kBalanceKey, match::CoinWallet::Encrypt("4321"));
    const std::string balanceText = store().GetString(match::CoinWallet::kBalanceKey);
    store().SetString(Keeper::kStoreKey, GetParam().text);
    platform::LogCapture log;
    start(6);
    EXPECT_EQ(log.count("saved match cannot be read"), 1u);
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey));
    EXPECT_FALSE(offered());
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(text(&at("StartGame/Content/Notice")),
              "The saved match could not be read and was dropped.");
    EXPECT_EQ(store().GetString(match::CoinWallet::kBalanceKey), balanceText);
    EXPECT_EQ(match::CoinWallet::readBalance(), 4321);
    startComputerMatch(0, 2, 0);
    EXPECT_FALSE(noticeShown()) << "a new match clears the notice";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedSave,
    ::testing::Values(
        Damage{"NotJson", "garbage{"}, Damage{"Empty", ""}, Damage{"NoMembers", "{}"},
        Damage{"Truncated", soundText().substr(0, soundText().size() / 2)},
        Damage{"AnotherVersion", replaced(soundText(), "\"version\":1", "\"version\":2")},
        Damage{"PieceOffItsSquare", replaced(soundText(), "[4,0,", "[9,0,")},
        Damage{"ModeOutOfRange", replaced(soundText(), "\"mode\":0", "\"mode\":7")},
        Damage{"TooManyBalances", replaced(soundText(), "[120]", "[120,5]")},
        Damage{"ZeroStream", replaced(soundText(), "\"words\":[", "\"words\":[0,0,0,0],\"x\":[")},
        Damage{"NegativeWinTime",
               replaced(soundText(), "\"played\":", "\"wonAfter\":-1,\"played\":")},
        Damage{"WinTimeNotANumber",
               replaced(soundText(), "\"played\":", "\"wonAfter\":\"soon\",\"played\":")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedSave, TheSoundTextIsOffered) {
    store().SetString(Keeper::kStoreKey, soundText());
    start(6);
    EXPECT_TRUE(offered());
    EXPECT_EQ(detail(), "Quick · 2 players · against the computer");
    watch();
    ASSERT_TRUE(press(kContinue));
    EXPECT_TRUE(gm().matchRunning());
    EXPECT_EQ(gm().currentPlayerIndex, 2) << "the hand-over goes on to the next seat in play";
}

// A text that reads well but whose stack lists its badge before its pieces: no board the game
// lays out looks like that, so continuing drops it and the start screen stays.
TEST_F(DamagedSave, ABoardThatCannotBeLaidOutAsKeptIsDroppedOnContinue) {
    const std::string text = soundText();
    ASSERT_NE(text.find("\"0\":[0,1,2,3,16]"), std::string::npos) << text;
    store().SetString(Keeper::kStoreKey, replaced(text, "[0,1,2,3,16]", "[16,0,1,2,3]"));
    start(6);
    ASSERT_TRUE(offered());
    platform::LogCapture log;
    ASSERT_TRUE(press(kContinue));
    EXPECT_EQ(log.count("cannot be laid out"), 1u);
    EXPECT_FALSE(store().HasKey(Keeper::kStoreKey));
    EXPECT_FALSE(offered());
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_TRUE(gm().matchRunning()) << "a board under the start screen again";
}

class ResumeStatistics : public Resume {
  protected:
    const match::Statistics& record() { return game->statistics().statistics(); }
    // A match from the menus against the computer, left after `handOvers` hand-overs as a
    // killed process leaves it; the next start uses the same store file.
    void leaveAMatch(std::uint64_t seed, int mode, int handOvers) {
        useStoreIn(file);
        start(seed);
        startComputerMatch(mode, 2, 0);
        watch();
        playHandOvers(handOvers);
        playedBefore =
            match::SavedMatch::fromText(store().GetString(Keeper::kStoreKey))->playedSeconds;
        recorder.reset();
        game.reset();
        useStoreIn(file);
    }
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "ludo.db";
    double playedBefore = 0;
};

TEST_F(ResumeStatistics, AKeptMatchIsNotAbandonedAndItsLengthCountsTheEarlierPlay) {
    leaveAMatch(8, 0, 10);
    start(8);
    EXPECT_EQ(record().computer(0, 2).lost, 0) << "a match that can be continued is not lost";
    EXPECT_TRUE(record().openMatch());
    advance(30);
    watch();
    const double resumedAt = engine().time();
    ASSERT_TRUE(press(kContinue));
    ASSERT_TRUE(playByPresses());
    const match::ComputerRecord& r = record().computer(0, 2);
    EXPECT_EQ(r.played, 1);
    EXPECT_EQ(r.won + r.lost, 1);
    EXPECT_EQ(r.finished, 1);
    EXPECT_NEAR(r.seconds, playedBefore + recorder->endTime - resumedAt, 1e-6);
}

TEST_F(ResumeStatistics, DroppingTheKeptMatchAbandonsIt) {
    leaveAMatch(9, 1, 4);
    start(9);
    startComputerMatch(0, 2, 0);  // a new match instead
    EXPECT_EQ(record().computer(1, 2).lost, 1);
    EXPECT_EQ(record().computer(1, 2).played, 1);
    game.reset();

    // A kept match that cannot be read leaves its open match abandoned.
    useStoreIn(file);
    store().SetString(Keeper::kStoreKey, "{\"version\":1}");
    start(9);
    EXPECT_EQ(record().computer(0, 2).lost, 1);
    EXPECT_FALSE(record().openMatch());
}

}  // namespace
}  // namespace testing_ui
