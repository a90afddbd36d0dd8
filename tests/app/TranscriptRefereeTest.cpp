// Transcripts read back and refereed: every match `ludo sim` writes passes the rules, and a file
// that is not a transcript of this format, or a match that breaks the rules, is refused at its
// line with why.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/Simulation.h"
#include "sim/TranscriptReader.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + '\n';
    return out;
}

std::string simTranscript(int mode, int players, int matches, std::uint64_t seed,
                          std::array<app::SeatPolicy, 4> seats = {}) {
    app::SimOptions o;
    o.mode = mode;
    o.players = players;
    o.matches = matches;
    o.seed = seed;
    o.seats = seats;
    o.jobs = 1;
    std::ostringstream out;
    app::runSimulation(o, &out);
    return out.str();
}

app::LoadedTranscript load(const std::string& text, std::optional<int> match = std::nullopt) {
    std::istringstream in(text);
    return app::loadTranscript(in, match);
}

TEST(TranscriptReferee, EveryMatchTheSimulationWritesPassesTheRules) {
    using enum app::SeatPolicy;
    for (int mode = 0; mode <= 2; ++mode)
        for (int players = 2; players <= 4; ++players) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " players " + std::to_string(players));
            const std::string text = simTranscript(mode, players, 3, 40 + mode * 3 + players,
                                                   {Strategy, Random, Expert, Strategy});
            for (int m = 0; m < 3; ++m) {
                const app::LoadedTranscript t = load(text, m);
                ASSERT_FALSE(t.fault) << app::describeFault("sim", *t.fault);
                EXPECT_EQ(t.match.match, m);
                ASSERT_EQ(t.refereed.rolls.size(), t.match.rolls.size());
                const core::Position& last = t.refereed.rolls.back().after;
                EXPECT_TRUE(last.GameEnd);
                EXPECT_EQ(last.winner, t.match.winner);
                // Each roll's recorded position is the one the rules reached before it.
                for (std::size_t i = 1; i < t.refereed.rolls.size(); ++i) {
                    const core::Position& before = t.refereed.rolls[i - 1].after;
                    EXPECT_EQ(before.squares, t.refereed.rolls[i].rolled.squares) << i;
                }
            }
        }
}

TEST(TranscriptReferee, TheFirstMatchIsTakenWithoutANumberAndAMissingOneIsRefused) {
    const std::string text = simTranscript(0, 2, 2, 7);
    EXPECT_EQ(load(text).match.match, 0);
    EXPECT_EQ(load(text, 1).match.match, 1);
    const app::LoadedTranscript missing = load(text, 5);
    ASSERT_TRUE(missing.fault);
    EXPECT_EQ(missing.fault->line, 0);
    EXPECT_EQ(missing.fault->why, "holds no match 5");
}

// A change to one line of a valid two-match transcript and what the refusal must say.
struct Broken {
    const char* name;
    int line;  // the line changed (from 1), and where the refusal points unless `at` says
    std::string (*change)(const std::string& line);
    const char* says;
    int at = 0;
};

std::string replaceOnce(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(TranscriptReferee, ABrokenTranscriptIsRefusedAtItsLineWithWhy) {
    const std::vector<std::string> lines = linesOf(simTranscript(1, 4, 2, 11));
    ASSERT_GT(lines.size(), 10u);
    const Broken cases[] = {
        {"cut short", 3, [](const std::string& l) { return l.substr(0, l.size() / 2); },
         "not JSON"},
        {"an empty line", 4, [](const std::string&) { return std::string(); }, "an empty line"},
        {"a version member", 1,
         [](const std::string& l) {
             return replaceOnce(l, "{\"match\":0,", "{\"match\":0,\"version\":2,");
         },
         "another version of the transcript format: a match header with \"version\""},
        {"other squares on a path", 1,
         [](const std::string& l) { return replaceOnce(l, "\"L5\"", "\"L6\""); },
         "another version of the transcript format: the paths name other squares"},
        {"a roll line without its scores", 2,
         [](const std::string& l) { return replaceOnce(l, "\"scores\":", "\"score\":"); },
         "another version of the transcript format: a roll line without \"scores\""},
        {"a piece moved by hand", 3,
         [](const std::string& l) { return replaceOnce(l, "\"pieces\":[[", "\"pieces\":[[1"); },
         "piece 0.0 stands on index 19, the rules have it on 9"},
        {"a capture that was not made", 2,
         [](const std::string& l) {
             return replaceOnce(l, "\"captured\":null", "\"captured\":\"3.3\"");
         },
         "a capture of 3.3 that the move does not make"},
        {"a computer's rewarded roll", 2,
         [](const std::string& l) {
             return replaceOnce(l, "\"rewarded\":false", "\"rewarded\":true");
         },
         "a rewarded roll for a computer seat"},
        {"a piece that cannot move", 2,
         [](const std::string& l) { return replaceOnce(l, "\"chosen\":0", "\"chosen\":3"); },
         "piece 3 cannot move"},
        {"a seat rolling out of turn", 3,
         [](const std::string& l) { return replaceOnce(l, "\"seat\":1", "\"seat\":2"); },
         "seat 2 rolls, but seat 1 is on turn"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> changed = lines;
        changed[static_cast<std::size_t>(c.line - 1)] =
            c.change(changed[static_cast<std::size_t>(c.line - 1)]);
        ASSERT_NE(changed[static_cast<std::size_t>(c.line - 1)],
                  lines[static_cast<std::size_t>(c.line - 1)]);
        const app::LoadedTranscript t = load(join(changed));
        ASSERT_TRUE(t.fault);
        EXPECT_EQ(t.fault->line, c.at != 0 ? c.at : c.line) << t.fault->why;
        EXPECT_NE(t.fault->why.find(c.says), std::string::npos) << t.fault->why;
    }
}

// Finds the first line that `has` and returns its index.
std::size_t firstWith(const std::vector<std::string>& lines, const std::string& has,
                      std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(has) != std::string::npos) return i;
    ADD_FAILURE() << "no line with " << has;
    return 0;
}

TEST(TranscriptReferee, ARollTheDiceCannotGiveAWrongWinnerOrAMissingEndAreRefused) {
    const std::vector<std::string> lines = linesOf(simTranscript(2, 4, 2, 5));
    {
        // A banned value rolled instead.
        std::vector<std::string> changed = lines;
        const std::size_t i = firstWith(lines, "\"banned\":[");
        std::size_t at = i;
        while (lines[at].find("\"banned\":[]") != std::string::npos)
            at = firstWith(lines, "\"banned\":[", at + 1);
        const auto b = lines[at].find("\"banned\":[") + 10;
        const std::string value = lines[at].substr(b, 1);
        const auto r = lines[at].find("\"roll\":") + 7;
        changed[at].replace(r, 1, value);
        const app::LoadedTranscript t = load(join(changed));
        ASSERT_TRUE(t.fault);
        EXPECT_EQ(t.fault->line, static_cast<int>(at + 1));
        EXPECT_EQ(t.fault->why, "the roll " + value + " is banned");
    }
    {
        // Another winner named.
        std::vector<std::string> changed = lines;
        const std::size_t end = firstWith(lines, "\"winner\":");
        const auto w = changed[end].find("\"winner\":") + 9;
        const char winner = changed[end][w];
        changed[end][w] = winner == '0' ? '2' : '0';
        const app::LoadedTranscript t = load(join(changed));
        ASSERT_TRUE(t.fault);
        EXPECT_EQ(t.fault->line, static_cast<int>(end + 1));
        EXPECT_EQ(t.fault->why,
                  std::string("the winner is seat ") + winner + ", not seat " + changed[end][w]);
    }
    {
        // The last match without its end line.
        std::vector<std::string> changed = lines;
        changed.pop_back();
        const app::LoadedTranscript t = load(join(changed), 1);
        ASSERT_TRUE(t.fault);
        EXPECT_EQ(t.fault->line, static_cast<int>(changed.size()));
        EXPECT_EQ(t.fault->why, "match 1 has no end line");
    }
}

}  // namespace
