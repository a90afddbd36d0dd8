// Files written on request go only to a missing path or a regular file, through a private file
// renamed over it: whatever else is at the path is refused and left exactly as it was.
#include "engine/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// The kind of thing at a path, read without following a link.
mode_t kindAt(const fs::path& p) {
    struct stat st {};
    return lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

struct Target {
    const char* name;
    // Lays the thing out at `at` (in `folder`); returns the path to write.
    std::function<fs::path(const TempFolder& folder)> make;
    bool written;      // the write goes through
    const char* says;  // the refusal, when it does not
};

int g_socket = -1;

const Target kTargets[] = {
    {"missing", [](const TempFolder& f) { return f / "new.json"; }, true, ""},
    {"regular",
     [](const TempFolder& f) {
         writeFile(f / "old.json", "old contents");
         return f / "old.json";
     },
     true, ""},
    {"device", [](const TempFolder&) { return fs::path("/dev/null"); }, false, "a device"},
    {"named pipe",
     [](const TempFolder& f) {
         mkfifo((f / "pipe").c_str(), 0600);
         return f / "pipe";
     },
     false, "a named pipe"},
    {"socket",
     [](const TempFolder& f) {
         g_socket = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = (f / "sock").string();
         std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
         bind(g_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
         return f / "sock";
     },
     false, "a socket"},
    {"folder",
     [](const TempFolder& f) {
         fs::create_directory(f / "dir");
         return f / "dir";
     },
     false, "a folder"},
    {"symbolic link",
     [](const TempFolder& f) {
         writeFile(f / "victim", "victim contents");
         fs::create_symlink(f / "victim", f / "link");
         return f / "link";
     },
     false, "a symbolic link"},
    {"dangling link",
     [](const TempFolder& f) {
         fs::create_symlink(f / "nowhere", f / "dangling");
         return f / "dangling";
     },
     false, "a symbolic link"},
};

TEST(SafeFile, WritesOnlyToAMissingPathOrARegularFileAndLeavesEverythingElseAsItWas) {
    for (const Target& t : kTargets) {
        TempFolder folder;
        const fs::path path = t.make(folder);
        const mode_t before = kindAt(path);
        const std::string victimBefore = readFile(folder / "victim");
        std::string error;
        const bool ok = platform::writeFileSafely(path, "{\"frame\": 1}\n", error);
        EXPECT_EQ(ok, t.written) << t.name << ": " << error;
        EXPECT_EQ(platform::writeRefusal(path).empty(), t.written) << t.name;
        if (t.written) {
            EXPECT_EQ(readFile(path), "{\"frame\": 1}\n") << t.name;
            EXPECT_EQ(kindAt(path), static_cast<mode_t>(S_IFREG)) << t.name;
        } else {
            EXPECT_NE(error.find(t.says), std::string::npos) << t.name << ": " << error;
            EXPECT_EQ(kindAt(path), before) << t.name << " was replaced";
            EXPECT_EQ(readFile(folder / "victim"), victimBefore) << t.name;
        }
        // No private file is left behind, whatever happened.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos)
                << t.name << " left " << entry.path();
        if (g_socket >= 0) close(g_socket);
        g_socket = -1;
    }
}

TEST(SafeFile, APathReplacedWhileTheFileWasWrittenIsNotWrittenThrough) {
    TempFolder folder;
    const fs::path path = folder / "state.json";
    std::string error;
    auto file = platform::SafeFile::create(path, error);
    ASSERT_NE(file, nullptr) << error;
    file->stream() << "half";
    mkfifo(path.c_str(), 0600);  // laid in wait after the check
    EXPECT_FALSE(file->commit(error));
    EXPECT_NE(error.find("a named pipe"), std::string::npos) << error;
    EXPECT_EQ(kindAt(path), static_cast<mode_t>(S_IFIFO));
}

// Of two writers racing for a path that must be made once, the first wins and the second
// leaves it as it is; neither leaves its private file behind.
TEST(SafeFile, AFileCommittedOnlyIfMissingNeverReplacesOne) {
    TempFolder folder;
    const fs::path path = folder / "once.key";
    std::string error;
    auto first = platform::SafeFile::create(path, error);
    auto second = platform::SafeFile::create(path, error);
    ASSERT_NE(first, nullptr) << error;
    ASSERT_NE(second, nullptr) << error;
    first->write(std::string_view("first"));
    second->write(std::string_view("second"));
    EXPECT_TRUE(first->commitIfMissing(error)) << error;
    EXPECT_FALSE(second->commitIfMissing(error));
    first.reset();
    second.reset();
    EXPECT_EQ(readFile(path), "first");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(SafeFile, AFolderNoFileCanBeMadeInIsReported) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(platform::writeFileSafely(folder / "missing" / "x", "text", error));
    EXPECT_NE(error.find("no file can be made"), std::string::npos) << error;
}

}  // namespace
