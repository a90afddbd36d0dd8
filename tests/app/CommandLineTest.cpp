// Bad input on the command line gets a clear line and a non-zero exit, never a silent success:
// the real program is run with each case.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TempFolder.h"
#include "support/Shell.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testing_support::ShellRun;

// Runs the game with `args` (shell words) and no display of any kind.
Outcome ludo(const std::string& args) {
    return testing_support::runShell(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "SDL_AUDIODRIVER=dummy " LUDO_BINARY " " +
        args + " 2>&1");
}

struct Refusal {
    const char* args;
    const char* says;
};

TEST(CommandLine, EveryOptionWithoutItsValueOrWithABadOneIsRefused) {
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
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(CommandLine, TheLargestSeedIsAValidSeed) {
    const Outcome run = ludo("sim --matches 2 --seed 18446744073709551615");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("seed 18446744073709551615"), std::string::npos) << run.output;
}

TEST(CommandLine, ATranscriptThatCannotBeWrittenFailsTheRun) {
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
        const Outcome run = ludo(std::string(option) + " " + file.string() + " --data-dir " +
                                 (folder / "data").string());
        EXPECT_EQ(run.status, 1) << option << "\n" << run.output;
        EXPECT_NE(run.output.find("no window for --screenshot or --state"), std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(file)) << option;
    }
}

}  // namespace
