// The install's key: made once and kept in its own file, never written over another run's.
#include "store/InstallKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t entries(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

TEST(InstallKey, IsMadeOnceInItsOwnFileAndLeavesNothingElse) {
    TempFolder folder;
    const auto key = platform::installKey(folder.path());
    EXPECT_EQ(key.size(), 32u);
    const fs::path file = folder.path() / platform::kInstallKeyFileName;
    const std::string text = read(file);
    EXPECT_TRUE(text.starts_with("ludo install key v1\n")) << text;
    EXPECT_EQ(entries(folder.path()), 1u);  // the private file it was written through is gone
    EXPECT_EQ(platform::installKey(folder.path()), key);
    EXPECT_EQ(read(file), text);
}

TEST(InstallKey, AKeyAlreadyThereIsTakenAndAFileThatIsNoneIsReplaced) {
    // Another run's key is the install's.
    TempFolder kept;
    TempFolder other;
    const auto first = platform::installKey(other.path());
    fs::copy_file(other.path() / platform::kInstallKeyFileName,
                  kept.path() / platform::kInstallKeyFileName);
    EXPECT_EQ(platform::installKey(kept.path()), first);

    TempFolder damaged;
    const fs::path file = damaged.path() / platform::kInstallKeyFileName;
    std::ofstream(file) << "not a key\n";
    const auto fresh = platform::installKey(damaged.path());
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_TRUE(read(file).starts_with("ludo install key v1\n"));
    EXPECT_EQ(entries(damaged.path()), 1u);
}

}  // namespace
