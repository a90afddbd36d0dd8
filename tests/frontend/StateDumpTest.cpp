// Writing the state file: whatever the labels hold, and wherever the file is asked for.
#include "frontend/StateDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::sdl::writeJsonFile;
using testing_support::TempFolder;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StateFile, ATextThatIsNotUtf8IsWrittenReplacedInsteadOfStoppingTheGame) {
    TempFolder folder;
    const fs::path file = folder.path() / "state.json";
    const nlohmann::json state = {{"labels",
                                   {{{"text",
                                      "Ad\xFF"
                                      "a"}}}}};
    ASSERT_TRUE(writeJsonFile(file, state));
    const auto back = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(back["labels"][0]["text"],
              "Ad\uFFFD"
              "a");
}

TEST(StateFile, NeverWritesThroughAFileLaidInWaitBesideIt) {
    TempFolder folder;
    const fs::path file = folder.path() / "state.json";
    const fs::path victim = folder.path() / "victim";
    std::ofstream(victim) << "keep me";
    // The names a writer might use for its half-written file, set up by someone else.
    for (const char* suffix : {".tmp", ".new", "~"})
        fs::create_symlink(victim, fs::path(file.string() + suffix));

    ASSERT_TRUE(writeJsonFile(file, {{"frame", 7}}));
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_EQ(nlohmann::json::parse(readFile(file))["frame"], 7);
    EXPECT_FALSE(fs::is_symlink(file));
    // Nothing of the writer's own is left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 5u);  // the file, the victim and the three links
}

TEST(StateFile, AFolderThatIsNotThereIsAFailureNotACrash) {
    TempFolder folder;
    EXPECT_FALSE(writeJsonFile(folder.path() / "missing" / "state.json", {{"frame", 1}}));
}

}  // namespace
