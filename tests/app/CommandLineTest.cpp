// Bad input on the command line gets a clear line and a non-zero exit, never a silent success:
// the real program is run with each case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/TempFolder.h"
#include "support/RunLudo.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Outcome;

// Runs the game with `args` (shell words) and no display of any kind.
Outcome ludo(const std::string& args, bool window = false) {
    return testing_support::runLudo(LUDO_BINARY, args, window);
}

// `says` need only occur somewhere in the output.
struct Refusal {
    const char* args;
    const char* says;
};

TEST(CommandLine, EveryOptionWithoutItsValueOrWithABadOneIsRefused) {
    // The number after `--seed` is 2^64, one above the largest 64-bit value. 1e308 is a finite
    // double and still refused, an option following another is not taken as its value, and a
    // trailing comma counts as a fifth, empty seat.
    const Refusal cases[] = {
        {"--data-dir", "--data-dir takes a path"},
        {"--data-dir --verbose", "--data-dir takes a path"},
        {"--screenshot", "--screenshot takes a path"},
        {"--seed", "--seed takes a whole number"},
        {"--seed 18446744073709551616", "--seed takes a whole number"},
        {"--seed -1", "--seed takes a whole number"},
        {"--after inf", "--after takes a number of seconds"},
        {"--after 1e308", "--after takes a number of seconds"},
        {"--after nan", "--after takes a number of seconds"},
        {"--headless --screenshot shot.png", "need the window"},
        {"sim --seats strategy,random,random,random,random", "--seats takes four policies"},
        {"sim --seats strategy,random,random", "--seats takes four policies"},
        {"sim --seats strategy,random,random,random,", "--seats takes four policies"},
        {"sim --seed", "--seed takes a whole number"},
        {"sim --transcript", "--transcript takes a file name"},
        {"sim --matches --json", "--matches takes a whole number"},
        // The crash tests' writer is a program of its own, not an option of the game.
        {"store-writer --data-dir /tmp", "unknown option store-writer"},
    };
    for (const Refusal& c : cases) {
        const Outcome run = ludo(c.args);
        // Bad usage exits with 2, while a run that starts and then fails exits with 1, as the
        // later tests expect.
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(CommandLine, TheLargestSeedIsAValidSeed) {
    const Outcome run = ludo("sim --matches 2 --seed 18446744073709551615");
    EXPECT_EQ(run.status, 0) << run.output;
    // The seed must come back digit for digit: a signed 64-bit type would turn it into -1, and a
    // double would round it to 2^64.
    EXPECT_NE(run.output.find("seed 18446744073709551615"), std::string::npos) << run.output;
}

TEST(CommandLine, ATranscriptThatCannotBeWrittenFailsTheRun) {
    // This Linux device opens normally and then fails every write for lack of space, so checking
    // only that the file opened would not catch it.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const Outcome run = ludo("sim --matches 3 --transcript /dev/full");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("could not write the transcript to /dev/full"), std::string::npos)
        << run.output;
}

TEST(CommandLine, AScreenshotOrStateAskedForWithoutADisplayFailsAndWritesNothing) {
    testing_support::TempFolder folder;
    for (const char* option : {"--screenshot", "--state"}) {
        const fs::path file = folder / "asked-for";
        // The data directory lies in the temporary folder too, which keeps the run away from the
        // player's own data.
        const Outcome run = ludo(std::string(option) + " " + file.string() + " --data-dir " +
                                 (folder / "data").string());
        EXPECT_EQ(run.status, 1) << option << "\n" << run.output;
        EXPECT_NE(run.output.find("no window for --screenshot or --state"), std::string::npos)
            << run.output;
        // Both options are given the same path, so a file left by the first would fail the second
        // as well.
        EXPECT_FALSE(fs::exists(file)) << option;
    }
}

mode_t kindAt(const fs::path& p) {
    struct stat st {};
    return lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Every file the game writes on request, at every kind of target: a device, a named pipe, a
// link or a folder is refused with exit code 1 and left as it was (a named pipe once froze the
// window in `open`); a missing path or a regular file is written.
TEST(CommandLine, FilesAskedForAreWrittenOnlyToAMissingPathOrARegularFile) {
    struct Option {
        const char* what;
        std::string args;  // before the path
        bool window;
    };
    const Option options[] = {
        {"state", "--screenshot shot.png --state", true},
        {"screenshot", "--screenshot", true},
        {"transcript", "sim --matches 2 --transcript", false},
    };
    struct Target {
        const char* name;
        const char* says;  // empty: written
    };
    const Target targets[] = {{"missing", ""},
                              {"regular", ""},
                              {"device", "a device"},
                              {"pipe", "a named pipe"},
                              {"link", "a symbolic link"},
                              {"folder", "a folder"}};
    for (const Option& o : options) {
        for (const Target& t : targets) {
            testing_support::TempFolder folder;
            fs::path path = folder / (std::string(t.name) + ".png");
            const std::string name = t.name;
            if (name == "regular") testing_support::writeFile(path, "old");
            if (name == "device") path = "/dev/null";
            if (name == "pipe") mkfifo(path.c_str(), 0600);
            if (name == "link") {
                testing_support::writeFile(folder / "victim", "victim");
                fs::create_symlink(folder / "victim", path);
            }
            if (name == "folder") fs::create_directory(path);
            const mode_t before = kindAt(path);
            // The run's other file (the screenshot that ends it) goes into the folder too.
            std::string args = o.args;
            if (const auto at = args.find("shot.png"); at != std::string::npos)
                args.replace(at, 8, (folder / "shot.png").string());
            if (o.window) args = "--data-dir " + (folder / "data").string() + " " + args;
            const Outcome run = ludo(args + " " + path.string(), o.window);
            const std::string label = std::string(o.what) + " to a " + t.name;
            if (*t.says == '\0') {
                EXPECT_EQ(run.status, 0) << label << "\n" << run.output;
                EXPECT_EQ(kindAt(path), static_cast<mode_t>(S_IFREG)) << label;
                EXPECT_NE(testing_support::readFile(path), "old") << label;
                continue;
            }
            EXPECT_EQ(run.status, 1) << label << "\n" << run.output;
            EXPECT_NE(run.output.find(std::string("could not write the ") + o.what + " to " +
                                      path.string() + ": it is " + t.says),
                      std::string::npos)
                << label << "\n"
                << run.output;
            EXPECT_EQ(kindAt(path), before) << label << " was replaced";
            if (name == "link") {
                EXPECT_EQ(testing_support::readFile(folder / "victim"), "victim");
            }
        }
    }
}

// Every command refuses a word it does not know and answers --help.
TEST(CommandLine, EveryCommandRefusesUnknownWordsAndAnswersHelp) {
    for (const char* command : {"", "sim ", "bench "}) {
        const Outcome unknown = ludo(std::string(command) + "--foo");
        EXPECT_EQ(unknown.status, 2) << command << "\n" << unknown.output;
        EXPECT_NE(unknown.output.find("--foo"), std::string::npos) << unknown.output;
        for (const char* help : {"--help", "-h"}) {
            const Outcome answer = ludo(std::string(command) + help);
            EXPECT_EQ(answer.status, 0) << command << help << "\n" << answer.output;
            EXPECT_NE(answer.output.find("usage: ludo"), std::string::npos) << answer.output;
            EXPECT_NE(answer.output.find("sim options:"), std::string::npos) << answer.output;
        }
    }
    const Outcome version = ludo("--version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output.rfind("ludo ", 0), 0u) << version.output;
}

TEST(CommandLine, AWindowLargerThanTheLimitIsRefusedWithTheLimitNamed) {
    for (const char* size : {"8193x960", "540x8193", "16384x16384"}) {
        const Outcome run = ludo(std::string("--size ") + size);
        EXPECT_EQ(run.status, 2) << size << "\n" << run.output;
        EXPECT_NE(run.output.find("--size takes at most 8192x8192"), std::string::npos)
            << run.output;
    }
}

}  // namespace
