#include "engine/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/TempFolder.h"

namespace {

using platform::DataDir;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvironmentVariable {
  public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentVariable() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
    void clear() { unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

class DataDirTest : public testing::Test {
  protected:
    void TearDown() override { DataDir::clearOverride(); }
    EnvironmentVariable xdg{"XDG_DATA_HOME"};
    EnvironmentVariable home{"HOME"};
    TempFolder folder;
};

TEST_F(DataDirTest, FollowsXdgDataHomeOnlyWhenItIsAnAbsolutePath) {
    home.set("/home/tester");
    const std::pair<std::optional<std::string>, fs::path> cases[] = {
        {"/data/xdg", "/data/xdg/ludo"},
        {"relative/xdg", "/home/tester/.local/share/ludo"},
        {"", "/home/tester/.local/share/ludo"},
        {std::nullopt, "/home/tester/.local/share/ludo"},
    };
    for (const auto& [value, want] : cases) {
        if (value)
            xdg.set(*value);
        else
            xdg.clear();
        EXPECT_EQ(DataDir::standardPath(), want) << value.value_or("(unset)");
        EXPECT_EQ(DataDir::path(), want);
    }
}

TEST_F(DataDirTest, AnOverrideWinsAndIsTakenAsAnAbsolutePath) {
    xdg.set("/data/xdg");
    DataDir::setOverride(folder.path() / "custom");
    EXPECT_EQ(DataDir::path(), folder.path() / "custom");
    EXPECT_EQ(DataDir::file("ludo.db"), folder.path() / "custom" / "ludo.db");

    DataDir::setOverride("relative/dir");
    EXPECT_EQ(DataDir::path(), fs::current_path() / "relative/dir");

    DataDir::clearOverride();
    EXPECT_EQ(DataDir::path(), "/data/xdg/ludo");
}

TEST_F(DataDirTest, EnsureCreatesTheFolderWithItsParents) {
    xdg.set((folder.path() / "a" / "b").string());
    const fs::path made = DataDir::ensure();
    EXPECT_EQ(made, folder.path() / "a" / "b" / "ludo");
    EXPECT_TRUE(fs::is_directory(made));
    // Running again on an existing folder is fine and logs nothing.
    platform::LogCapture log;
    EXPECT_EQ(DataDir::ensure(), made);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DataDirTest, EnsureLogsAnErrorWhenTheFolderCannotBeMade) {
    testing_support::writeFile(folder / "file", "x");
    DataDir::setOverride(folder.path() / "file" / "ludo");
    platform::LogCapture log;
    EXPECT_EQ(DataDir::ensure(), folder.path() / "file" / "ludo");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find((folder.path() / "file" / "ludo").string()),
              std::string::npos);
}

}  // namespace
