#include "store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "store/MemoryStore.h"
#include "store/SqliteStore.h"
#include "support/StoreDamage.h"

namespace {

using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;
using platform::MemoryStore;
using platform::SqliteStore;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

bool logged(const LogCapture& log, LogLevel level, const std::vector<std::string>& fragments) {
    for (const auto& line : log.lines) {
        if (line.level != level) continue;
        bool all = true;
        for (const auto& fragment : fragments)
            all = all && line.text.find(fragment) != std::string::npos;
        if (all) return true;
    }
    return false;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Runs `body` in a child process and returns its exit status (or -1 when it did not exit).
int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs raw SQL on a database file, for building files the store did not write.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// ---- Behaviour every store shares ---------------------------------------------------------

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> make;
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class AnyStore : public testing::TestWithParam<StoreKind> {
  protected:
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store = GetParam().make(folder);
};

TEST_P(AnyStore, MissingKeysReadAsTheDefaults) {
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("Sound"));
    EXPECT_EQ(store->GetInt("Sound"), 0);
    EXPECT_EQ(store->GetInt("Avatar", 12), 12);
    EXPECT_EQ(store->GetString("PlayerName"), "");
    EXPECT_EQ(store->GetString("PlayerName", "Player"), "Player");
}

TEST_P(AnyStore, KeepsIntegersAndTextsUnderCaseSensitiveKeys) {
    store->SetInt("Sound", 1);
    store->SetInt("sound", 0);
    store->SetInt("Min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("Max", std::numeric_limits<std::int32_t>::max());
    store->SetString("Language", "tr");
    store->SetString("Empty", "");

    EXPECT_EQ(store->GetInt("Sound", 7), 1);
    EXPECT_EQ(store->GetInt("sound", 7), 0);
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetString("Language"), "tr");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "default"), "");

    store->SetInt("Sound", 0);
    EXPECT_EQ(store->GetInt("Sound", 7), 0);
}

TEST_P(AnyStore, AValueOfTheOtherTypeReadsAsTheDefault) {
    store->SetString("Music", "1");
    store->SetInt("PlayerName", 5);
    EXPECT_TRUE(store->HasKey("Music"));
    EXPECT_EQ(store->GetInt("Music", -3), -3);
    EXPECT_EQ(store->GetString("PlayerName", "Player"), "Player");

    // Writing the other type replaces the value and its type.
    store->SetInt("Music", 1);
    EXPECT_EQ(store->GetInt("Music"), 1);
    EXPECT_EQ(store->GetString("Music", "none"), "none");
}

TEST_P(AnyStore, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("Undo", 1);
    store->SetString("Language", "en");
    store->DeleteKey("Undo");
    store->DeleteKey("NeverStored");
    EXPECT_FALSE(store->HasKey("Undo"));
    EXPECT_EQ(store->GetInt("Undo", 4), 4);
    EXPECT_EQ(store->GetString("Language"), "en");
}

TEST_P(AnyStore, KeysAndTextsAreTakenByteForByte) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"'); DROP TABLE prefs; --", "x' OR '1'='1"},
        {"quote\"and'apostrophe", "%s %d ?1 :name"},
        {std::string("nul\0inside", 10), std::string("a\0b\0", 4)},
        {"Türkçe ğüşıöç", "\xFF\xFE not UTF-8 \x80"},
        {"long", std::string(100000, 'z')},
    };
    for (const auto& [key, value] : entries)
        store->SetString(key, value);
    store->Save();
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetString(key), value) << key;
    }
    EXPECT_FALSE(store->HasKey("nul"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStore,
    testing::Values(StoreKind{"Memory",
                              [](const TempFolder&) -> std::unique_ptr<KeyValueStore> {
                                  return std::make_unique<MemoryStore>();
                              }},
                    StoreKind{"Sqlite",
                              [](const TempFolder& folder) -> std::unique_ptr<KeyValueStore> {
                                  return SqliteStore::open(folder / "ludo.db");
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// ---- The current store -------------------------------------------------------------------

TEST(CurrentStore, IsAMemoryStoreUntilOneIsInstalledAndInstallHandsBackThePrevious) {
    auto* mine = new MemoryStore();
    std::unique_ptr<KeyValueStore> original =
        KeyValueStore::install(std::unique_ptr<KeyValueStore>(mine));
    ASSERT_NE(original, nullptr);
    EXPECT_NE(dynamic_cast<MemoryStore*>(original.get()), nullptr);
    EXPECT_EQ(&KeyValueStore::current(), mine);

    KeyValueStore::current().SetInt("Sound", 1);
    EXPECT_EQ(mine->GetInt("Sound"), 1);

    // Installing nothing still leaves a working, empty store.
    std::unique_ptr<KeyValueStore> back = KeyValueStore::install(nullptr);
    EXPECT_EQ(back.get(), mine);
    EXPECT_FALSE(KeyValueStore::current().HasKey("Sound"));
    KeyValueStore::current().SetInt("Music", 0);
    EXPECT_TRUE(KeyValueStore::current().HasKey("Music"));

    KeyValueStore::install(std::move(original));
}

// ---- Durability ----------------------------------------------------------------------------

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    {
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("GameSpeed", 2);
        store->SetString("PlayerName", "Ayşe");
        store->SetInt("Undo", 1);
        store->DeleteKey("Undo");
    }
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("GameSpeed"), 2);
    EXPECT_EQ(store->GetString("PlayerName"), "Ayşe");
    EXPECT_FALSE(store->HasKey("Undo"));
}

TEST(SqliteStore, EveryWriteTheWriterTookSurvivesTheProcessBeingKilled) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    int confirmations[2];
    ASSERT_EQ(pipe(confirmations), 0);

    // The child writes numbered values and reports each one once the writer has taken it; the
    // parent kills it with SIGKILL at an arbitrary point after the 50th report.
    const pid_t child = fork();
    if (child == 0) {
        close(confirmations[0]);
        auto store = SqliteStore::open(file);
        if (!store) _exit(2);
        for (std::int32_t n = 1;; ++n) {
            store->SetString("text", std::string(3000, static_cast<char>('a' + n % 26)));
            store->SetInt("n", n);
            if (!store->waitSaved()) _exit(4);
            if (write(confirmations[1], &n, sizeof n) != sizeof n) _exit(3);
        }
    }
    close(confirmations[1]);
    std::int32_t lastConfirmed = 0;
    while (lastConfirmed < 50)
        ASSERT_EQ(read(confirmations[0], &lastConfirmed, sizeof lastConfirmed),
                  static_cast<ssize_t>(sizeof lastConfirmed));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(confirmations[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    const std::int32_t n = store->GetInt("n");
    EXPECT_GE(n, lastConfirmed);
    // Each value is whole: the text belongs to the last counted write or the one after it.
    const std::string text = store->GetString("text");
    ASSERT_EQ(text.size(), 3000u);
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos);
    EXPECT_TRUE(text[0] == 'a' + n % 26 || text[0] == 'a' + (n + 1) % 26) << text[0] << " " << n;
}

// ---- Damaged files -------------------------------------------------------------------------

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndKeptAndAFreshStoreStarts) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    GetParam().make(file);
    const std::string original = readFile(file);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("Sound"));
    store->SetInt("Sound", 1);

    fs::path aside;
    for (const auto& path : filesIn(folder.path())) {
        const std::string name = path.filename().string();
        const bool journal =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("ludo.db.damaged-") && !journal) {
            EXPECT_TRUE(aside.empty()) << "more than one file moved aside";
            aside = path;
        }
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(readFile(aside) == original) << "the file kept aside differs from the original";
    EXPECT_TRUE(logged(log, LogLevel::Warning, {file.string() + " ", aside.string()}));

    store.reset();
    auto reopened = SqliteStore::open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Sound"), 1);
    EXPECT_TRUE(readFile(aside) == original) << "the file kept aside changed";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    testing::Values(Damage{"NotADatabase",
                           [](const fs::path& file) {
                               std::string text;
                               for (int i = 0; i < 200; ++i)
                                   text += "Sound=1 Music=1 this is no database\n";
                               writeFile(file, text);
                           }},
                    Damage{"CorruptPages",
                           [](const fs::path& file) {
                               {
                                   auto store = SqliteStore::open(file);
                                   for (int i = 0; i < 300; ++i)
                                       store->SetString("key" + std::to_string(i),
                                                        std::string(100, 'v'));
                               }
                               // Scribble over the table's pages, leaving the header intact.
                               std::string bytes = readFile(file);
                               ASSERT_GT(bytes.size(), 3 * 4096u);
                               for (std::size_t i = 4096; i < bytes.size(); i += 7)
                                   bytes[i] = '\xA5';
                               writeFile(file, bytes);
                           }},
                    Damage{"TableOfAnotherLayout",
                           [](const fs::path& file) {
                               runSql(file,
                                      "CREATE TABLE prefs (key TEXT, value TEXT);"
                                      "INSERT INTO prefs VALUES ('Sound', '1');");
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(SqliteStore, ADamagedIndexLosesNoRowThatCanStillBeRead) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    {
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        store->SetString("FZJTSG_QREAM", "balance text");
        store->SetInt("GameSpeed", 2);
        store->SetString("PlayerName", "Ayşe");
        store->Save();
    }
    // A few bytes of the index page: its header says it is no page of any kind.
    const std::string bytes = testing_support::damageKeyIndex(file);
    ASSERT_FALSE(bytes.empty());

    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("FZJTSG_QREAM"), "balance text");
    EXPECT_EQ(store->GetInt("GameSpeed"), 2);
    EXPECT_EQ(store->GetString("PlayerName"), "Ayşe");
    const platform::StoreRecovery* recovery = store->recovery();
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->keptKeys,
              (std::vector<std::string>{"FZJTSG_QREAM", "GameSpeed", "PlayerName"}));
    EXPECT_TRUE(readFile(recovery->movedTo) == bytes) << "the damaged file is kept as it was";

    // The fresh store is sound: it opens again without anything moved aside.
    store.reset();
    auto reopened = SqliteStore::open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->recovery(), nullptr);
    EXPECT_EQ(reopened->GetString("FZJTSG_QREAM"), "balance text");
}

TEST(SqliteStore, ARowOfAnUnknownTypeIsDroppedOnlyAfterTheFileIsMovedAside) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    {
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        store->SetString("FZJTSG_QREAM", "balance text");
        store->SetInt("Sound", 0);
    }
    runSql(file,
           "PRAGMA ignore_check_constraints=1;"
           "INSERT INTO prefs VALUES ('Odd', 'blob', 7, 'x');");
    LogCapture log;
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->recovery(), nullptr);
    EXPECT_TRUE(fs::exists(store->recovery()->movedTo));
    EXPECT_EQ(store->GetString("FZJTSG_QREAM"), "balance text");
    EXPECT_EQ(store->GetInt("Sound", 1), 0);
    EXPECT_FALSE(store->HasKey("Odd"));
    EXPECT_EQ(store->recovery()->keptKeys.size(), 2u);
    EXPECT_TRUE(logged(log, LogLevel::Warning, {"damaged"}));
}

TEST(SqliteStore, OtherTablesInTheFileAreNoDamage) {
    TempFolder folder;
    const auto shared = folder / "shared.db";
    runSql(shared,
           "CREATE TABLE scores (name TEXT, score INTEGER);"
           "INSERT INTO scores VALUES ('Player', 42);");

    LogCapture log;
    {
        auto store = SqliteStore::open(shared);
        ASSERT_NE(store, nullptr);
        store->SetInt("Sound", 1);
    }
    {
        auto store = SqliteStore::open(shared);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->recovery(), nullptr);
        EXPECT_EQ(store->GetInt("Sound", 0), 1);
    }
    EXPECT_FALSE(logged(log, LogLevel::Warning, {"damaged"}));
    EXPECT_EQ(filesIn(folder.path()), (std::vector<fs::path>{shared}));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(shared.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT score FROM scores", -1, &select, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 42);
    sqlite3_finalize(select);
    sqlite3_close(db);
}

TEST(SqliteStore, RowsOutsideWhatAStoreWritesReadAsMissingValues) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    SqliteStore::open(file).reset();
    runSql(file,
           "INSERT INTO prefs VALUES ('Big', 'int', 1099511627776, NULL);"
           "INSERT INTO prefs VALUES ('NullInt', 'int', NULL, NULL);"
           "INSERT INTO prefs VALUES ('TextInIntColumn', 'int', 'abc', NULL);");
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    for (const char* key : {"Big", "NullInt", "TextInIntColumn"}) {
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
    }
}

// ---- Files that cannot be used -------------------------------------------------------------

TEST(SqliteStore, AFileThatCannotBeOpenedFallsBackToMemoryAndIsLeftAlone) {
    TempFolder folder;
    const auto blocker = folder / "not-a-folder";
    writeFile(blocker, "player's notes");
    const auto directory = folder / "is-a-folder.db";
    fs::create_directory(directory);

    for (const fs::path& file : {blocker / "ludo.db", directory}) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        EXPECT_EQ(SqliteStore::open(file), nullptr);
        auto store = SqliteStore::openOrMemory(file);
        ASSERT_NE(store, nullptr);
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(logged(log, LogLevel::Error, {file.string()}));
        store->SetInt("Sound", 0);
        EXPECT_EQ(store->GetInt("Sound", 1), 0);
    }
    EXPECT_EQ(readFile(blocker), "player's notes");
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_TRUE(fs::is_empty(directory));
    EXPECT_EQ(filesIn(folder.path()), (std::vector<fs::path>{directory, blocker}));
}

TEST(SqliteStore, AReadOnlyFolderKeepsThePlayersFileUntouchedAndItsValuesReadable) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    {
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("Sound", 0);
        store->SetString("Language", "tr");
    }
    const std::string before = readFile(file);
    const auto filesBefore = filesIn(folder.path());
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);

    // Root writes anywhere, so the check runs in a child that gives up root when it has it.
    const int result = inChild([&] {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) return 10;
        }
        LogCapture log;
        auto store = SqliteStore::openOrMemory(file);
        if (!store || !dynamic_cast<MemoryStore*>(store.get())) return 11;
        if (!logged(log, LogLevel::Error, {file.string()})) return 12;
        if (store->GetInt("Sound", 1) != 0 || store->GetString("Language") != "tr") return 13;
        store->SetInt("Sound", 1);
        return store->GetInt("Sound") == 1 ? 0 : 14;
    });
    if (result == 10) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(result, 0) << "11: not a memory store, 12: no error logged, 13: values not read, "
                            "14: memory store does not keep writes";
    EXPECT_TRUE(readFile(file) == before) << "the player's file changed";
    EXPECT_EQ(filesIn(folder.path()), filesBefore);
}

// Files may not grow past `bytes` in this process (a disk that is nearly full); 0 lifts it.
bool limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes == 0 ? RLIM_INFINITY : bytes, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TEST(SqliteStore, AWriteTheDiskCannotTakeIsNeverReportedSavedAndLandsOnceThereIsRoom) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    {
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("Sound", 1);
        store->Save();
    }

    const int result = inChild([&] {
        auto store = SqliteStore::open(file);
        if (!store) return 10;
        std::vector<bool> told;
        KeyValueStore::setSaveStateListener(&told,
                                            [&told](bool unsaved) { told.push_back(unsaved); });
        if (!limitFileSize(64 * 1024)) return 11;
        LogCapture log;
        store->SetString("Big", std::string(1024 * 1024, 'b'));
        store->waitSaved();
        if (!store->isUnsaved("Big") || !store->hasUnsavedWrites()) return 12;
        if (!logged(log, LogLevel::Error, {file.string(), "could not save"})) return 13;
        if (store->GetString("Big").size() != 1024 * 1024) return 14;
        // Small writes keep landing, many more than the journal holds on a 64 KiB disk.
        for (int n = 1; n <= 200; ++n) {
            store->SetInt("n", n);
            store->waitSaved();
            if (store->isUnsaved("n")) return 15;
        }
        if (told != std::vector<bool>{true}) return 16;
        if (!limitFileSize(0)) return 11;
        store->SetInt("Sound", 0);  // the next write takes the held-back one along
        store->waitSaved();
        if (store->hasUnsavedWrites() || told != std::vector<bool>{true, false}) return 17;
        KeyValueStore::removeSaveStateListener(&told);
        return 0;
    });
    EXPECT_EQ(result, 0) << "12: reported saved, 13: no error logged, 14: value lost from memory, "
                            "15: a small write did not land, 16/17: notice not told";

    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("n"), 200);
    EXPECT_EQ(store->GetString("Big").size(), 1024u * 1024u);
    EXPECT_EQ(store->GetInt("Sound", 1), 0);
}

TEST(SqliteStore, AWriteHeldBackIsTriedAgainWhenTheStoreCloses) {
    TempFolder folder;
    const auto file = folder / "ludo.db";
    SqliteStore::open(file).reset();
    const int result = inChild([&] {
        auto store = SqliteStore::open(file);
        if (!store || !limitFileSize(16 * 1024)) return 10;
        store->SetString("PlayerName", std::string(100 * 1024, 'x'));
        store->waitSaved();
        if (!store->isUnsaved("PlayerName")) return 11;
        if (!limitFileSize(0)) return 10;
        store.reset();  // what the game does at exit
        return 0;
    });
    ASSERT_EQ(result, 0);
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("PlayerName").size(), 100u * 1024u);
}

}  // namespace
