#pragma once
// The key-value store on one SQLite file in the data folder. Every write is its own committed
// transaction, so a write that returned survives a crash of the process and a crash never leaves
// half a value. A damaged file is moved aside (kept, never deleted) and a fresh store started; a
// file that cannot be used at all is left untouched and the run goes on in memory.
// Used from the main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore final : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "ludo.db";

    // Opens or creates the store in `file`. A damaged file (not a database, corrupt, a `prefs`
    // table of another layout) is renamed to `<name>.damaged-<time>` and a fresh store started.
    // Returns nullptr, after an error line in the log, when the file cannot be opened or written.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
    // The store the game installs: `open(file)`, or else a memory store holding whatever could
    // still be read from the file.
    static std::unique_ptr<KeyValueStore> openOrMemory(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Checkpoints the journal into the database file and syncs it.
    void Save() override;

    const std::filesystem::path& file() const { return file_; }
    // True once a write failed: the file is no longer touched and the rest of the run is kept
    // in memory.
    bool inMemory() const { return memory_ != nullptr; }

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    struct Statements;
    struct Row;

    SqliteStore(std::filesystem::path file, Db db, std::unique_ptr<Statements> statements);

    std::optional<Row> lookup(const std::string& key) const;
    // Runs a prepared write; on failure copies what is readable into memory and stops using the
    // file. Returns whether the write reached the file.
    bool runWrite(sqlite3_stmt* statement, const std::string& key);
    void switchToMemory(const std::string& reason);

    std::filesystem::path file_;
    Db db_;  // declared before the statements, which must be finalized first
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<MemoryStore> memory_;
};

}  // namespace platform
