// The record of matches as plain data: how results, abandonments and coins change a cell, and
// its stored text read back or refused.
#include "game/Statistics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace match {
namespace {

constexpr MatchKind kQuick4{true, 0, 4};

TEST(Statistics, ResultsAndAbandonmentsKeepCountsStreaksAndLengthsOfTheirCell) {
    Statistics s;
    s.begin(kQuick4, 100);
    EXPECT_EQ(s.computer(0, 4).played, 1) << "counted as played when it starts";
    s.end(true, 400);
    s.begin(kQuick4, 500);
    s.end(true, 700);
    s.begin(kQuick4, 800);
    s.end(false, 900);
    s.begin(kQuick4, 1000);
    s.end(true, 1100);
    s.begin(kQuick4, 1200);
    s.abandon();

    ComputerRecord expected;
    expected.played = 5;
    expected.won = 3;
    expected.lost = 2;
    expected.streak = 0;      // the abandoned match broke the run
    expected.bestStreak = 2;  // the first two wins
    expected.finished = 4;    // the abandoned one has no length
    expected.seconds = 300 + 200 + 100 + 100;
    EXPECT_EQ(s.computer(0, 4), expected);
    EXPECT_EQ(meanSeconds(expected.finished, expected.seconds), 175.0);
    EXPECT_EQ(winPercent(expected), 60);
    for (int mode = 0; mode < 3; ++mode)
        for (int players = 2; players <= 4; ++players)
            if (mode != 0 || players != 4) {
                EXPECT_EQ(s.computer(mode, players), ComputerRecord{}) << mode << players;
                EXPECT_EQ(s.local(mode, players), LocalRecord{}) << mode << players;
            }
    EXPECT_FALSE(s.openMatch());
}

TEST(Statistics, LocalGamesAreCountedApartWithoutWinsOrLosses) {
    Statistics s;
    s.begin({false, 1, 3}, 0);
    s.end(true, 600);  // the winner's side means nothing in a local game
    s.begin({false, 1, 3}, 700);
    s.abandon();
    EXPECT_EQ(s.local(1, 3), (LocalRecord{2, 1, 600}));
    EXPECT_EQ(s.computer(1, 3), ComputerRecord{});
}

TEST(Statistics, AMatchStartedOverAnOpenOneLeavesItAsALoss) {
    Statistics s;
    s.begin(kQuick4, 0);
    s.end(true, 10);
    s.begin(kQuick4, 20);
    s.begin({true, 2, 2}, 30);
    EXPECT_EQ(s.computer(0, 4).lost, 1);
    EXPECT_EQ(s.computer(0, 4).streak, 0);
    EXPECT_EQ(s.openMatch(), (MatchKind{true, 2, 2}));
    // An end without an open match changes nothing.
    s.end(true, 40);
    const Statistics before = s;
    s.end(true, 50);
    s.abandon();
    EXPECT_EQ(s, before);
}

TEST(Statistics, CoinsGoToTheLatestWinOfTheRunOnly) {
    Statistics s;
    EXPECT_FALSE(s.addCoins(500)) << "no win yet";
    s.begin({true, 2, 3}, 0);
    s.end(false, 60);
    EXPECT_FALSE(s.addCoins(500)) << "a loss earns nothing";
    s.begin({true, 2, 3}, 100);
    s.end(true, 200);
    EXPECT_TRUE(s.addCoins(900));
    EXPECT_TRUE(s.addCoins(-50));  // a far-advanced board can give a negative total
    s.begin(kQuick4, 300);
    EXPECT_FALSE(s.addCoins(100)) << "a new match closes the win's tally";
    EXPECT_EQ(s.computer(2, 3).coins, 850);
    EXPECT_EQ(s.computer(0, 4).coins, 0);
}

TEST(Statistics, ClearingKeepsTheOpenMatch) {
    Statistics s;
    s.begin(kQuick4, 0);
    s.end(true, 60);
    s.begin({false, 0, 2}, 100);
    s.clearRecords();
    EXPECT_EQ(s.computer(0, 4), ComputerRecord{});
    EXPECT_EQ(s.openMatch(), (MatchKind{false, 0, 2}));
    EXPECT_FALSE(s.addCoins(10));
    s.end(false, 160);
    EXPECT_EQ(s.local(0, 2), (LocalRecord{0, 1, 60})) << "played was counted before the reset";
}

TEST(Statistics, TheTextReadsBackEveryRecordAndTheOpenMatch) {
    Statistics s;
    s.begin(kQuick4, 0);
    s.end(true, 61.5);
    s.addCoins(1234);
    s.begin({false, 2, 2}, 100);
    s.end(false, 3700);
    s.begin({true, 1, 3}, 4000);
    const auto back = Statistics::fromText(s.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(back->computer(0, 4).coins, 1234);
    EXPECT_EQ(back->local(2, 2).seconds, 3600);
    EXPECT_EQ(back->openMatch(), (MatchKind{true, 1, 3}));
    EXPECT_EQ(Statistics::fromText(Statistics{}.toText()), Statistics{});
}

// Matches against Expert opponents keep a record of their own, in every count and in the text;
// a record written before the two were told apart reads as Standard.
TEST(Statistics, ExpertOpponentsKeepARecordApartFromStandardOnes) {
    Statistics s;
    s.begin({true, 2, 2, true}, 0);
    s.end(true, 100);
    EXPECT_TRUE(s.addCoins(500));
    s.begin({true, 2, 2, false}, 200);
    s.end(false, 300);
    s.begin({true, 2, 2, true}, 400);
    s.abandon();
    EXPECT_EQ(s.computer(2, 2, true), (ComputerRecord{.played = 2,
                                                      .won = 1,
                                                      .lost = 1,
                                                      .streak = 0,
                                                      .bestStreak = 1,
                                                      .coins = 500,
                                                      .finished = 1,
                                                      .seconds = 100}));
    EXPECT_EQ(s.computer(2, 2),
              (ComputerRecord{.played = 1, .lost = 1, .finished = 1, .seconds = 100}));
    s.begin({true, 1, 4, true}, 500);
    const auto back = Statistics::fromText(s.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(back->openMatch(), (MatchKind{true, 1, 4, true}));
    s.begin({false, 1, 4, true}, 600);
    EXPECT_EQ(s.openMatch(), (MatchKind{false, 1, 4, false})) << "a local game has no opponents";

    const auto old =
        Statistics::fromText(R"({"version":1,"computer":{"master.2":{"played":3,"won":2}},)"
                             R"("open":{"computer":true,"mode":"quick","players":2}})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->computer(2, 2).won, 2);
    EXPECT_EQ(old->computer(2, 2, true), ComputerRecord{});
    EXPECT_EQ(old->openMatch(), (MatchKind{true, 0, 2, false}));
    s.clearRecords();
    EXPECT_EQ(s.computer(2, 2, true), ComputerRecord{});
}

// Matches against Easy opponents keep a third record; a record of before they existed, with
// Standard and Expert cells and an open Expert match, reads as it did.
TEST(Statistics, EasyOpponentsKeepARecordOfTheirOwn) {
    Statistics s;
    s.begin({true, 0, 3, false, true}, 0);
    s.end(true, 80);
    EXPECT_TRUE(s.addCoins(300));
    s.begin({true, 0, 3, true}, 100);
    s.end(false, 150);
    EXPECT_EQ(s.easy(0, 3), (ComputerRecord{.played = 1,
                                            .won = 1,
                                            .streak = 1,
                                            .bestStreak = 1,
                                            .coins = 300,
                                            .finished = 1,
                                            .seconds = 80}));
    EXPECT_EQ(s.computer(0, 3, true).lost, 1);
    EXPECT_EQ(s.computer(0, 3), ComputerRecord{});
    s.begin({true, 2, 4, false, true}, 200);
    const auto back = Statistics::fromText(s.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(back->openMatch(), (MatchKind{true, 2, 4, false, true}));
    s.begin({true, 2, 4, true, true}, 300);
    EXPECT_EQ(s.openMatch(), (MatchKind{true, 2, 4, true, false})) << "one kind of opponents";
    s.begin({false, 2, 4, false, true}, 400);
    EXPECT_EQ(s.openMatch(), (MatchKind{false, 2, 4, false, false}));

    const auto old = Statistics::fromText(
        R"({"version":1,"computer":{"quick.3":{"played":4,"won":1}},)"
        R"("expert":{"quick.3":{"played":2}},"open":{"computer":true,"mode":"quick",)"
        R"("players":3,"expert":true}})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->computer(0, 3).played, 4);
    EXPECT_EQ(old->computer(0, 3, true).played, 2);
    EXPECT_EQ(old->easy(0, 3), ComputerRecord{});
    EXPECT_EQ(old->openMatch(), (MatchKind{true, 0, 3, true, false}));
    EXPECT_FALSE(Statistics::fromText(R"({"version":1,"open":{"computer":true,"mode":"quick",)"
                                      R"("players":3,"expert":true,"easy":true}})"))
        << "an open match against both kinds was never written";
    EXPECT_FALSE(Statistics::fromText(R"({"version":1,"easy":{"quick.3":{"played":"x"}}})"));
    s.clearRecords();
    EXPECT_EQ(s.easy(0, 3), ComputerRecord{});
}

TEST(Statistics, TextsOfALaterVersionOrWithValuesOfTheWrongKindAreRefused) {
    const char* kBad[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"version":2})",
        R"({"version":"1"})",
        R"({"version":1,"computer":[]})",
        R"({"version":1,"computer":{"quick.2":{"played":-1}}})",
        R"({"version":1,"computer":{"quick.2":{"won":"3"}}})",
        R"({"version":1,"computer":{"quick.2":{"played":1.5}}})",
        R"({"version":1,"computer":{"quick.2":7}})",
        R"({"version":1,"local":{"master.4":{"seconds":-3}}})",
        R"({"version":1,"open":{"computer":true,"mode":"fast","players":2}})",
        R"({"version":1,"open":{"computer":true,"mode":"quick","players":7}})",
        R"({"version":1,"open":{"computer":1,"mode":"quick","players":2}})",
        R"({"version":1,"open":{"mode":"quick","players":2}})",
    };
    for (const char* text : kBad)
        EXPECT_FALSE(Statistics::fromText(text)) << text;
}

TEST(Statistics, MissingMembersReadAsZeroAndUnknownCellsAreLeftAlone) {
    const auto s = Statistics::fromText(
        R"({"version":1,"computer":{"classic.3":{"won":2},"classic.9":{"played":4}},"x":1})");
    ASSERT_TRUE(s);
    ComputerRecord expected;
    expected.won = 2;
    EXPECT_EQ(s->computer(1, 3), expected);
    EXPECT_FALSE(s->openMatch());
}

TEST(Statistics, CountsAtTheLimitOfAStoredNumberStayThere) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const std::string max = std::to_string(kMax);
    auto s = Statistics::fromText(R"({"version":1,"computer":{"quick.4":{"played":)" + max +
                                  R"(,"won":)" + max + R"(,"streak":)" + max + R"(,"coins":)" +
                                  max + "}}}");
    ASSERT_TRUE(s);
    s->begin(kQuick4, 0);
    s->end(true, 1);
    s->addCoins(100);
    const ComputerRecord& r = s->computer(0, 4);
    EXPECT_EQ(r.played, kMax);
    EXPECT_EQ(r.won, kMax);
    EXPECT_EQ(r.streak, kMax);
    EXPECT_EQ(r.bestStreak, kMax);
    EXPECT_EQ(r.coins, kMax);
    EXPECT_EQ(winPercent(r), 100);
}

TEST(Statistics, RatesAndMeansNeedAMatchFirst) {
    struct Case {
        std::int64_t played, won;
        std::optional<int> percent;
    };
    const Case kCases[] = {{0, 0, std::nullopt}, {3, 3, 100}, {12, 7, 58},
                           {3, 1, 33},           {3, 2, 67},  {2, 5, 100}};
    for (const Case& c : kCases) {
        ComputerRecord r;
        r.played = c.played;
        r.won = c.won;
        EXPECT_EQ(winPercent(r), c.percent) << c.played << " " << c.won;
    }
    EXPECT_EQ(meanSeconds(0, 0), std::nullopt);
    EXPECT_EQ(meanSeconds(4, 1000), 250.0);
}

}  // namespace
}  // namespace match
