#pragma once
// The key-value store on one SQLite file in the data folder. The game thread reads and writes a
// copy in memory and never waits for the disk: a writer thread commits the writes in the order
// they were made, each batch one fully synced transaction, so a write survives a crash of the
// process or a power cut once the writer has taken it (a few milliseconds), and a crash never
// leaves half a value. A write that fails (a full disk) is held by the writer and tried again at
// every later write, at Save() and at closing; the game is told (`hasUnsavedWrites()`, the save
// state listener). A damaged file is moved aside (kept, never deleted) after every row that can
// still be read is copied into a fresh store; a file that cannot be used at all is left
// untouched and the run goes on in memory. Used from the main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Worker.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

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

    bool HasKey(const std::string& key) const override { return values_.HasKey(key); }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override {
        return values_.GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override {
        return values_.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Has the writer retry held-back writes and checkpoint the journal into the database file;
    // returns at once.
    void Save() override;

    bool isUnsaved(const std::string& key) const override;
    bool hasUnsavedWrites() const override;
    const StoreRecovery* recovery() const override { return recovery_ ? &*recovery_ : nullptr; }

    const std::filesystem::path& file() const { return file_; }

    // Tests and tools, never the game thread: blocks, for at most `bound`, until the writer has
    // taken every write made so far (it is on disk, or held back and reported unsaved), then
    // passes on what the writer reported. Returns whether the writer went idle.
    bool waitSaved(std::chrono::milliseconds bound = std::chrono::minutes(3));

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    struct Statements;

    SqliteStore(std::filesystem::path file, Db db, std::unique_ptr<Statements> statements);

    // A write not yet on disk: a value, or nothing for a deleted key.
    using PendingValue = std::optional<MemoryStore::Value>;
    using Pending = std::map<std::string, PendingValue, std::less<>>;
    // What the writer found, passed on on the main thread (the log, the listener).
    struct Report {
        bool unsaved = false;  // the unsaved state changed to this
        std::string error;     // why, when it became unsaved; a failed checkpoint otherwise
        bool checkpoint = false;
    };

    // open(), leaving in `salvaged` what could be read of a damaged file.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                             MemoryStore& salvaged);
    void write(const std::string& key, PendingValue value);
    // Main thread: hands the writer a job unless one is waiting already.
    void wakeWriter(bool checkpoint);
    // Writer (or the main thread once the writer is gone): takes the queued writes and writes
    // every held one to the file, all in one transaction or else one by one, keeping those that
    // failed.
    void flush();
    void checkpoint();
    bool commit(Pending::const_iterator first, Pending::const_iterator last, std::string& error);
    bool put(const std::string& key, const PendingValue& value);
    // Main thread: logs what the writer reported and tells the listener.
    void passOnReports();

    std::filesystem::path file_;
    Db db_;  // declared before the statements, which must be finalized first
    std::unique_ptr<Statements> statements_;
    std::optional<StoreRecovery> recovery_;
    MemoryStore values_;  // main thread: every value as last set

    // Shared with the writer, under `mutex_`.
    mutable std::mutex mutex_;
    Pending queued_;           // written, not yet taken by the writer
    bool jobWaiting_ = false;  // a writer job will take `queued_`
    bool checkpointAsked_ = false;
    std::set<std::string, std::less<>> refused_;  // keys whose latest write is held back
    std::vector<Report> reports_;

    // Writer only (the main thread before the writer starts and after it stops).
    Pending held_;              // taken from the queue, not yet on disk
    bool unsavedTold_ = false;  // the unsaved state last reported

    std::unique_ptr<BackgroundWorker> writer_;  // last: stopped before the rest goes
};

}  // namespace platform
