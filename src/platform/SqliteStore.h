#pragma once
// The key-value store on one SQLite file in the data folder. Every write is its own committed,
// fully synced transaction, so a write that returned saved survives a crash of the process or a
// power cut, and a crash never leaves half a value. A write that fails (a full disk) is kept in
// memory, read back from there and tried again at every later write and at Save(). A damaged
// file is moved aside (kept, never deleted) after every row that can still be read is copied
// into a fresh store; a file that cannot be used at all is left untouched and the run goes on in
// memory. Used from the main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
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
    // table of another layout) is renamed to `<name>.damaged-<time>` and a fresh store started
    // with the rows still readable from it. Rows of an unknown type are dropped, nothing else.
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
    // Retries unsaved writes, then checkpoints the journal into the database file.
    void Save() override;

    bool isUnsaved(const std::string& key) const override { return pending_.contains(key); }
    bool hasUnsavedWrites() const override { return !pending_.empty(); }
    const StoreRecovery* recovery() const override { return recovery_ ? &*recovery_ : nullptr; }

    const std::filesystem::path& file() const { return file_; }

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    struct Statements;
    struct Row;

    SqliteStore(std::filesystem::path file, Db db, std::unique_ptr<Statements> statements);

    // A write not yet on disk: a value, or nothing for a deleted key.
    using PendingValue = std::optional<MemoryStore::Value>;
    using Pending = std::map<std::string, PendingValue, std::less<>>;

    // open(), leaving in `salvaged` what could be read of a damaged file.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                             MemoryStore& salvaged);
    std::optional<Row> lookup(const std::string& key) const;
    void write(const std::string& key, PendingValue value);
    // Writes the pending entries to the file, all in one transaction or else one by one, and
    // keeps those that failed. Tells the listener when the unsaved state changes.
    void flush();
    bool commit(Pending::const_iterator first, Pending::const_iterator last, std::string& error);
    bool put(const std::string& key, const PendingValue& value);

    std::filesystem::path file_;
    Db db_;  // declared before the statements, which must be finalized first
    std::unique_ptr<Statements> statements_;
    Pending pending_;
    bool unsavedTold_ = false;  // the state the listener last heard
    std::optional<StoreRecovery> recovery_;
};

}  // namespace platform
