// A headless run needs nothing but the program: copied alone into a folder, `ludo sim` and
// `ludo bench`'s runner play there, while a command that needs the whole game says it cannot load
// it and fails, never crashes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome runShell(const std::string& command) {
    Outcome r;
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (out == nullptr) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
        r.output.append(buffer, n);
    const int status = pclose(out);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Start, AHeadlessRunNeedsNoGameModule) {
    testing_support::TempFolder folder;
    const fs::path alone = folder.path() / "ludo";
    fs::copy_file(LUDO_BINARY, alone);
    const std::string program = alone.string();

    const Outcome sim = runShell(program + " sim --matches 3 --seed 4 --json");
    EXPECT_EQ(sim.status, 0) << sim.output;
    EXPECT_NE(sim.output.find("\"signature\""), std::string::npos) << sim.output;
    // The same run as the program beside its module gives.
    const Outcome beside = runShell(std::string(LUDO_BINARY) + " sim --matches 3 --seed 4");
    const Outcome aloneTable = runShell(program + " sim --matches 3 --seed 4");
    const auto signature = [](const std::string& s) { return s.substr(s.find("signature")); };
    EXPECT_EQ(signature(aloneTable.output), signature(beside.output));

    for (const char* needsTheGame : {" sim --diff 1", " --headless"}) {
        const Outcome r = runShell("env -u DISPLAY -u WAYLAND_DISPLAY " + program + needsTheGame);
        EXPECT_EQ(r.status, 1) << needsTheGame << "\n" << r.output;
        EXPECT_NE(r.output.find("the game could not be loaded"), std::string::npos) << r.output;
    }
}

}  // namespace
