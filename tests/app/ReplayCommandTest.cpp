// `ludo replay` run as a person runs it: a file that is not a transcript, or whose match breaks
// the rules, is refused with its line and why and exit code 2, before any window opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "support/RunLudo.h"

namespace {

using testing_support::Outcome;

Outcome ludo(const std::string& args) {
    return testing_support::runLudo(LUDO_BINARY, args);
}

std::vector<std::string> readLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

void writeLines(const std::string& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const auto& l : lines)
        out << l << '\n';
}

TEST(ReplayCommand, ATranscriptThatIsNotOneIsRefusedWithItsLineAndExitCode2) {
    testing_support::TempFolder folder;
    const std::string good = (folder.path() / "good.jsonl").string();
    ASSERT_EQ(ludo("sim --mode 0 --players 2 --matches 2 --seed 3 --transcript " + good).status, 0);
    const std::vector<std::string> lines = readLines(good);
    ASSERT_GT(lines.size(), 6u);

    struct Case {
        const char* name;
        int line;  // the line replaced (from 1)
        std::string text;
        const char* says;
    };
    std::string version = lines[0];
    version.insert(1, "\"version\":2,");
    std::string moved = lines[2];
    moved.replace(moved.find("\"seat\":"), 8, "\"seat\":3");
    // A move taken back on a computer's line with a move.
    std::size_t moving = 1;
    while (lines[moving].find("\"chosen\":null") != std::string::npos)
        ++moving;
    std::string undone = lines[moving];
    undone.insert(1, "\"undone\":[0],");
    const std::string undoneSays =
        "bad.jsonl line " + std::to_string(moving + 1) + ": a move taken back on a computer seat";
    const Case cases[] = {
        {"bad JSON", 2, "{\"match\":0,", "bad.jsonl line 2: not JSON"},
        {"another version", 1, version,
         "bad.jsonl line 1: another version of the transcript format"},
        {"a broken rule", 3, moved, "bad.jsonl line 3: seat 3 rolls, but seat"},
        {"a computer's move taken back", static_cast<int>(moving + 1), undone, undoneSays.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> changed = lines;
        changed[static_cast<std::size_t>(c.line - 1)] = c.text;
        const std::string bad = (folder.path() / "bad.jsonl").string();
        writeLines(bad, changed);
        const Outcome run = ludo("replay " + bad);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("needs a window"), std::string::npos) << run.output;
    }
    // Every line before the selected match is read too: a bad line in match 0 refuses match 1.
    {
        std::vector<std::string> changed = lines;
        changed[1] = "not json";
        const std::string bad = (folder.path() / "early.jsonl").string();
        writeLines(bad, changed);
        const Outcome run = ludo("replay " + bad + " --match 1");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("early.jsonl line 2: not JSON"), std::string::npos) << run.output;
    }
    // A sound transcript gets as far as the window, which this run has none of.
    const Outcome fine = ludo("replay " + good + " --match 1");
    EXPECT_EQ(fine.status, 1) << fine.output;
    EXPECT_NE(fine.output.find("the replay needs a window"), std::string::npos) << fine.output;
}

TEST(ReplayCommand, TheReplaysWordsAreRefusedWithoutTheirValues) {
    testing_support::TempFolder folder;
    const std::string good = (folder.path() / "good.jsonl").string();
    ASSERT_EQ(ludo("sim --matches 1 --transcript " + good).status, 0);
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"replay", "replay takes a transcript file"},
        {"replay " + good + " --match", "--match takes a match number"},
        {"replay " + good + " --match -1", "--match takes a match number"},
        {"replay " + good + " --match 7", "good.jsonl: holds no match 7"},
        {"replay " + (folder.path() / "none.jsonl").string(), "none.jsonl: cannot be read"},
        {"--transcript", "--transcript takes a file name"},
        {"--headless --transcript " + good, "need the window, not --headless"},
    };
    for (const Case& c : cases) {
        const Outcome run = ludo(c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

}  // namespace
