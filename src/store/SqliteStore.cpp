#include "store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "store/StoreSalvage.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

using store::Connection;
using store::prepare;
using store::Statement;
using store::withSuffix;

// Leaves a cached statement ready for its next use however the current one ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

struct Column {
    const char* name;
    const char* declaredType;
    bool primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", true},
    {"type", "TEXT", false},
    {"int_value", "INTEGER", false},
    {"text_value", "TEXT", false},
};

// Only these mean the bytes on disk are bad; anything else (no permission, full disk, locked by
// another program) says nothing about the file and must never get it moved aside.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Outcome { Opened, Damaged, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Unusable;
    std::string reason;
};

Attempt failure(sqlite3* db, int code, std::string_view doing) {
    std::string reason(doing);
    reason += ": ";
    reason += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {isDamage(code) ? Outcome::Damaged : Outcome::Unusable, std::move(reason)};
}

// Runs one statement that may return rows, ignoring them.
int runAll(sqlite3* db, const char* sql) {
    int code = SQLITE_OK;
    Statement statement = prepare(db, sql, code);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Checks that the file is a sound database whose `prefs` table, if any, has our layout.
Attempt checkContents(sqlite3* db) {
    int code = SQLITE_OK;
    {
        // A badly damaged file gets thousands of lines of verdict; the first ones say enough.
        // The full check: a table row that its index does not find is damage a lookup would
        // meet as a missing value (the quick check does not compare them).
        Statement check = prepare(db, "PRAGMA integrity_check(20)", code);
        if (code != SQLITE_OK) return failure(db, code, "checking the file");
        std::string verdict;
        bool damage = false;
        while ((code = sqlite3_step(check.get())) == SQLITE_ROW) {
            const std::string line = columnText(check.get(), 0);
            if (line == "ok") break;
            // Even a row that breaks only its own constraint is moved aside with the file
            // before anything is dropped: its value may still be read by its shape.
            damage = true;
            if (verdict.size() < 240) verdict += (verdict.empty() ? "" : "; ") + line;
        }
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            return failure(db, code, "checking the file");
        if (damage) return {Outcome::Damaged, "integrity check: " + verdict};
    }
    // A single flipped bit can rename the table or a column, or a row's type, and leave a sound
    // database: what the store did not write is damage all the same.
    const std::string shape = store::shapeFault(db, code);
    if (code != SQLITE_OK) return failure(db, code, "reading the layout");
    if (!shape.empty()) return {Outcome::Damaged, shape};
    Statement info =
        prepare(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", code);
    if (code != SQLITE_OK) return failure(db, code, "reading the layout");
    std::size_t count = 0;
    bool matches = true;
    while ((code = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count < std::size(kColumns)) {
            const Column& want = kColumns[count];
            matches = matches && columnText(info.get(), 0) == want.name &&
                      columnText(info.get(), 1) == want.declaredType &&
                      (sqlite3_column_int(info.get(), 2) != 0) == want.primaryKey;
        }
        ++count;
    }
    if (code != SQLITE_DONE) return failure(db, code, "reading the layout");
    if (count != 0 && (count != std::size(kColumns) || !matches))
        return {Outcome::Damaged, "table prefs has another layout"};
    return {Outcome::Opened, {}};
}

}  // namespace

struct SqliteStore::Statements {
    Statement putInt;
    Statement putText;
    Statement remove;
};

void SqliteStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

namespace {

struct Opened {
    Attempt attempt;
    Connection db;
};

// Syncs a file or folder to the disk; a store that was made must survive a power cut.
void syncPath(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process's umask, read without changing it (other threads may be creating files).
mode_t processUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    unsigned mask = 022;
    if (status) {
        char line[128];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
        std::fclose(status);
    }
    return static_cast<mode_t>(mask);
}

// A new store is made whole under a private name and only then given its own, so a store file
// that exists always holds at least its table: an empty or cut file is never one the game was
// killed while making, and is taken as damage. A failure here leaves the ordinary open to report.
void makeNewStore(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) return;
    // Made with the permissions SQLite gives a store it creates (the umask applies).
    std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".new-XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, 0644 & ~processUmask());
    ::close(fd);
    const fs::path made = pattern;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(made.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (code == SQLITE_OK) code = runAll(raw, store::kCreateTable);
    db.reset();
    if (code == SQLITE_OK) {
        syncPath(made);
        // link() never replaces a store another process made meanwhile.
        if (::link(made.c_str(), file.c_str()) == 0) syncPath(file.parent_path());
    }
    fs::remove(made, ec);
    fs::remove(fs::path(pattern + "-journal"), ec);
}

Opened tryOpen(const fs::path& file) {
    Opened result;
    makeNewStore(file);
    // SQLite would take an empty or cut file for a new store and write over it.
    if (const std::string why = store::notADatabase(file); !why.empty()) {
        result.attempt = {Outcome::Damaged, why};
        return result;
    }
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    result.db.reset(raw);
    if (code != SQLITE_OK) {
        result.attempt = failure(raw, code, "opening");
        return result;
    }
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // SQLite quietly opens a file it may not write read-only; that is no store for us.
    if (sqlite3_db_readonly(db, "main") != 0) {
        result.attempt = {Outcome::Unusable, "opening: the file is read-only"};
        return result;
    }
    // Only reads until the file is known to be sound: a damaged one is kept exactly as it was.
    result.attempt = checkContents(db);
    if (result.attempt.outcome != Outcome::Opened) return result;
    // The write-ahead journal commits each write with one append; FULL syncing makes that
    // append durable before the write returns, so a power cut keeps every committed coin.
    // Writes are a few per match: the sync costs nothing a player notices.
    if ((code = runAll(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        (code = runAll(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
        result.attempt = failure(db, code, "opening");
        return result;
    }
    // Creating the table, or taking the write lock when it exists, proves the file writable
    // before the game relies on it.
    if ((code = runAll(db, "BEGIN IMMEDIATE")) != SQLITE_OK ||
        (code = runAll(db, store::kCreateTable)) != SQLITE_OK ||
        (code = runAll(db, "COMMIT")) != SQLITE_OK) {
        result.attempt = failure(db, code, "writing");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    return result;
}

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr std::string_view kSidecars[] = {"-wal", "-journal", "-shm"};

// Renames the file, and the journals that belong to it, to a name no file has yet. The journals
// go along so that a stale one is never replayed into the fresh store, and so that the set kept
// aside can still be opened as it was.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::string base = file.filename().string() + ".damaged-" + timestamp();
    fs::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = fs::exists(fs::symlink_status(aside, ec));
        for (auto suffix : kSidecars)
            taken = taken || fs::exists(withSuffix(aside, suffix), ec);
        if (!taken) break;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (auto suffix : kSidecars) {
        const fs::path sidecar = withSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(sidecar, ec))) continue;
        fs::rename(sidecar, withSuffix(aside, suffix), ec);
        if (ec) {
            error = "moving " + sidecar.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

SqliteStore::SqliteStore(fs::path file, Db db, std::unique_ptr<Statements> statements)
    : file_(std::move(file)), db_(std::move(db)), statements_(std::move(statements)) {}

SqliteStore::~SqliteStore() {
    if (writer_) {
        // Every write the game made is committed before the file closes; a hung disk would keep
        // the game from ever closing, so the wait is bounded.
        if (!writer_->waitIdle(std::chrono::seconds(30)))
            Log::error("Key-value store " + file_.string() +
                       ": the disk did not answer; writes not yet saved are lost");
        writer_.reset();
    }
    // The last chance for writes a full disk held back.
    flush();
    passOnReports();
    statements_.reset();
    db_.reset();
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file) {
    MemoryStore salvaged;
    return open(file, salvaged);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, MemoryStore& salvaged) {
    Opened opened = tryOpen(file);
    std::optional<StoreRecovery> recovery;
    if (opened.attempt.outcome == Outcome::Damaged) {
        opened.db.reset();
        // Damage in one page (an index, say) leaves most rows readable by a plain scan: the
        // player keeps them, and the file itself is kept aside as it was.
        store::readInto(file, salvaged);
        std::string error;
        const auto aside = moveAside(file, error);
        if (!aside) {
            Log::error("Key-value store " + file.string() + " is damaged (" +
                       opened.attempt.reason + ") and could not be moved aside (" + error +
                       "); left it untouched");
            return nullptr;
        }
        Log::warning("Key-value store " + file.string() + " is damaged (" + opened.attempt.reason +
                     "); moved it to " + aside->string() + " and started a fresh store with the " +
                     std::to_string(salvaged.entries().size()) + " entries still readable");
        recovery = StoreRecovery{*aside, {}};
        for (const auto& entry : salvaged.entries())
            recovery->keptKeys.push_back(entry.first);
        opened = tryOpen(file);
    }
    if (opened.attempt.outcome != Outcome::Opened) {
        Log::error("Cannot use key-value store " + file.string() + " (" + opened.attempt.reason +
                   ")");
        return nullptr;
    }

    sqlite3* db = opened.db.get();
    auto statements = std::make_unique<Statements>();
    int code = SQLITE_OK;
    const std::pair<Statement*, const char*> sql[] = {
        {&statements->putInt,
         "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) "
         "VALUES (?1, 'int', ?2, NULL)"},
        {&statements->putText,
         "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) "
         "VALUES (?1, 'text', NULL, ?2)"},
        {&statements->remove, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [slot, text] : sql) {
        *slot = prepare(db, text, code, SQLITE_PREPARE_PERSISTENT);
        if (code != SQLITE_OK) {
            Log::error("Cannot use key-value store " + file.string() + " (" + sqlite3_errmsg(db) +
                       ")");
            return nullptr;
        }
    }
    Db owned(opened.db.release());
    std::unique_ptr<SqliteStore> store(
        new SqliteStore(file, std::move(owned), std::move(statements)));
    store->recovery_ = std::move(recovery);
    {
        // The game reads its copy; the file is only written from here on.
        Statement all = prepare(db, store::kSelectAll, code);
        if (code == SQLITE_OK) store::copyRows(all.get(), store->values_);
    }
    for (const auto& [key, value] : salvaged.entries()) {
        store->held_.insert_or_assign(key, value);
        if (const auto* number = std::get_if<std::int32_t>(&value))
            store->values_.SetInt(key, *number);
        else
            store->values_.SetString(key, std::get<std::string>(value));
    }
    store->flush();
    store->passOnReports();
    store->writer_ = std::make_unique<BackgroundWorker>();
    return store;
}

std::unique_ptr<KeyValueStore> SqliteStore::openOrMemory(const fs::path& file) {
    auto memory = std::make_unique<MemoryStore>();
    // What was salvaged of a damaged file moved aside stays with the player even when no fresh
    // store can be started (a full disk).
    if (auto store = open(file, *memory)) return store;
    // A store that cannot be written may still be readable: keep showing the player's values.
    std::error_code ec;
    if (memory->entries().empty() && fs::is_regular_file(file, ec)) store::readInto(file, *memory);
    memory->standInForFile();
    Log::info("Keeping preferences in memory for this run (" +
              std::to_string(memory->entries().size()) + " read from " + file.string() + ")");
    return memory;
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
    values_.SetInt(key, value);
    write(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    write(key, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
    write(key, std::nullopt);
}

bool SqliteStore::isUnsaved(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return refused_.contains(key);
}

bool SqliteStore::hasUnsavedWrites() const {
    std::lock_guard lock(mutex_);
    return !refused_.empty();
}

void SqliteStore::write(const std::string& key, PendingValue value) {
    {
        std::lock_guard lock(mutex_);
        queued_.insert_or_assign(key, std::move(value));
    }
    wakeWriter(false);
}

void SqliteStore::Save() {
    wakeWriter(true);
}

void SqliteStore::wakeWriter(bool checkpoint) {
    passOnReports();
    {
        std::lock_guard lock(mutex_);
        checkpointAsked_ = checkpointAsked_ || checkpoint;
        if (jobWaiting_) return;
        jobWaiting_ = true;
    }
    writer_->post<bool>(
        [this] {
            bool checkpoint = false;
            {
                std::lock_guard lock(mutex_);
                jobWaiting_ = false;
                std::swap(checkpoint, checkpointAsked_);
            }
            flush();
            if (checkpoint) this->checkpoint();
            return true;
        },
        [this](bool&&) { passOnReports(); });
}

bool SqliteStore::waitSaved(std::chrono::milliseconds bound) {
    const bool idle = writer_->waitIdle(bound);
    passOnReports();
    return idle;
}

void SqliteStore::passOnReports() {
    std::vector<Report> reports;
    {
        std::lock_guard lock(mutex_);
        reports.swap(reports_);
    }
    for (const Report& r : reports) {
        if (r.checkpoint) {
            Log::error("Saving key-value store " + file_.string() + " failed: " + r.error);
        } else if (r.unsaved) {
            Log::error("Key-value store " + file_.string() + " could not save (" + r.error +
                       "); keeping the value(s) in memory and trying again at the next write");
            notifySaveState(true);
        } else {
            Log::info("Key-value store " + file_.string() + ": every value is saved again");
            notifySaveState(false);
        }
    }
}

bool SqliteStore::put(const std::string& key, const PendingValue& value) {
    sqlite3_stmt* statement = nullptr;
    if (!value) {
        statement = statements_->remove.get();
        bindText(statement, 1, key);
    } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        statement = statements_->putInt.get();
        bindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, *number);
    } else {
        statement = statements_->putText.get();
        bindText(statement, 1, key);
        bindText(statement, 2, std::get<std::string>(*value));
    }
    StatementUse use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool SqliteStore::commit(Pending::const_iterator first, Pending::const_iterator last,
                         std::string& error) {
    sqlite3* db = db_.get();
    bool ok = runAll(db, "BEGIN IMMEDIATE") == SQLITE_OK;
    for (auto it = first; ok && it != last; ++it)
        ok = put(it->first, it->second);
    ok = ok && runAll(db, "COMMIT") == SQLITE_OK;
    if (ok) return true;
    error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::flush() {
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, value] : queued_)
            held_.insert_or_assign(key, std::move(value));
        queued_.clear();
    }
    if (held_.empty() || !db_) return;
    std::string error;
    bool landed = commit(held_.begin(), held_.end(), error);
    if (!landed) {
        // On a full disk the journal cannot grow, and it only restarts after a checkpoint that
        // a stuck journal never reaches on its own: move its pages into the file and empty it.
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        landed = commit(held_.begin(), held_.end(), error);
    }
    if (landed) {
        held_.clear();
    } else if (held_.size() > 1) {
        // One write the disk cannot take (too large for what is left) must not hold back the
        // others.
        for (auto it = held_.begin(); it != held_.end();)
            it = commit(it, std::next(it), error) ? held_.erase(it) : std::next(it);
    }
    std::lock_guard lock(mutex_);
    refused_.clear();
    for (const auto& entry : held_)
        refused_.insert(entry.first);
    const bool unsaved = !held_.empty();
    if (unsaved == unsavedTold_) return;
    unsavedTold_ = unsaved;
    reports_.push_back({unsaved, unsaved ? error : std::string(), false});
}

void SqliteStore::checkpoint() {
    const int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    // Nothing is lost when the checkpoint cannot run now (another program reading the file): the
    // journal still holds every write.
    if (code == SQLITE_OK || (code & 0xff) == SQLITE_BUSY) return;
    std::lock_guard lock(mutex_);
    reports_.push_back({false, sqlite3_errmsg(db_.get()), true});
}

}  // namespace platform
