// A headless run needs nothing but the program: copied alone into a folder, `ludo sim` and
// `ludo bench`'s runner play there, while a command that needs the whole game says it cannot load
// it and fails, never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/TempFolder.h"
#include "support/Shell.h"

namespace {

namespace fs = std::filesystem;

using testing_support::runShell;
using Outcome = testing_support::ShellRun;

TEST(Start, AHeadlessRunNeedsNoGameModule) {
    testing_support::TempFolder folder;
    const fs::path alone = folder.path() / "ludo";
    fs::copy_file(LUDO_BINARY, alone);
    const std::string program = alone.string();

    const Outcome sim = runShell(program + " sim --matches 3 --seed 4 --json 2>&1");
    EXPECT_EQ(sim.status, 0) << sim.output;
    EXPECT_NE(sim.output.find("\"signature\""), std::string::npos) << sim.output;
    // The same run as the program beside its module gives.
    const Outcome beside = runShell(std::string(LUDO_BINARY) + " sim --matches 3 --seed 4");
    const Outcome aloneTable = runShell(program + " sim --matches 3 --seed 4");
    const auto signature = [](const std::string& s) { return s.substr(s.find("signature")); };
    EXPECT_EQ(signature(aloneTable.output), signature(beside.output));

    for (const char* needsTheGame : {" sim --diff 1", " --headless"}) {
        const Outcome r =
            runShell("env -u DISPLAY -u WAYLAND_DISPLAY " + program + needsTheGame + " 2>&1");
        EXPECT_EQ(r.status, 1) << needsTheGame << "\n" << r.output;
        EXPECT_NE(r.output.find("the game could not be loaded"), std::string::npos) << r.output;
    }
}

}  // namespace
