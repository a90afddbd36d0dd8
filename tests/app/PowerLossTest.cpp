// A power cut at any moment of a balance write keeps the player's coins: a test file system
// under SQLite fails the n-th write, sync or truncation and then drops what was never synced,
// for every n across the write. After the cut the store opens as it was, holds the old balance
// or the new one, and the new one whenever the write was reported saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/TempFolder.h"
#include "game/CoinWallet.h"
#include "store/KeyValueStore.h"
#include "store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using match::CoinWallet;
using platform::KeyValueStore;
using platform::SqliteStore;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// What the disk keeps of unsynced data when the power goes.
enum class Cut { DropUnsynced, KeepUnsynced, KeepSomeUnsynced };

// A file system over the real one that remembers, per file, the bytes a sync made durable and
// the writes since, so that a power cut can be played back onto the real files afterwards.
class PowerCutFs {
  public:
    PowerCutFs() {
        real_ = sqlite3_vfs_find("unix");
        vfs_ = *real_;
        vfs_.zName = "power-cut";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &PowerCutFs::open;
        vfs_.xDelete = &PowerCutFs::remove;
        methods_ = {};
        methods_.iVersion = 2;  // shared memory yes, memory-mapped reads no
        methods_.xClose = [](sqlite3_file* f) {
            const int code = real(f)->pMethods->xClose(real(f));
            file(f)->path.~basic_string();
            return code;
        };
        methods_.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), out, n, at);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            return file(f)->owner->write(*file(f), data, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return file(f)->owner->truncate(*file(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            return file(f)->owner->sync(*file(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        methods_.xLock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xLock(real(f), level);
        };
        methods_.xUnlock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xUnlock(real(f), level);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) {
            return real(f)->pMethods->xSectorSize(real(f));
        };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                              void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~PowerCutFs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    PowerCutFs(const PowerCutFs&) = delete;
    PowerCutFs& operator=(const PowerCutFs&) = delete;

    // From now on the `n`-th write, sync or truncation fails, and so does every one after it.
    void arm(int n) {
        failAt_ = n;
        operations_ = 0;
        powerOff_ = false;
    }
    int operations() const { return operations_; }
    bool powerWentOff() const { return powerOff_; }

    // From now on a sync on another thread than this one waits until `releaseSyncs()`; one on
    // this thread goes through and is noted.
    void holdSyncs() {
        std::lock_guard lock(holdMutex_);
        holding_ = true;
        holder_ = std::this_thread::get_id();
    }
    // Whether a sync is waiting, once one is (a bound only against a hang).
    bool awaitHeldSync() {
        std::unique_lock lock(holdMutex_);
        return holdChanged_.wait_for(lock, std::chrono::minutes(3),
                                     [this] { return waiting_ > 0; });
    }
    bool syncedOnHolder() const {
        std::lock_guard lock(holdMutex_);
        return syncedOnHolder_;
    }
    void releaseSyncs() {
        {
            std::lock_guard lock(holdMutex_);
            holding_ = false;
        }
        holdChanged_.notify_all();
    }

    // Plays the cut onto the real files (every connection closed): each file goes back to its
    // last synced bytes plus the unsynced writes the disk happened to keep.
    void playBackCut(Cut cut, std::mt19937& random) {
        for (auto& [path, history] : files_) {
            std::string bytes = history.durable;
            for (const Change& change : history.unsynced) {
                const bool kept =
                    cut == Cut::KeepUnsynced || (cut == Cut::KeepSomeUnsynced && random() % 2 == 0);
                if (kept) change.applyTo(bytes);
            }
            writeFile(path, bytes);
        }
        files_.clear();
        failAt_ = 0;
        powerOff_ = false;
    }

  private:
    struct File {
        sqlite3_file base;
        PowerCutFs* owner;
        std::string path;  // empty for files SQLite gives no name
    };
    struct Change {
        sqlite3_int64 at = 0;
        std::string data;
        bool truncation = false;
        void applyTo(std::string& bytes) const {
            const auto offset = static_cast<std::size_t>(at);
            if (truncation) {
                bytes.resize(offset);
                return;
            }
            if (bytes.size() < offset + data.size()) bytes.resize(offset + data.size());
            std::memcpy(bytes.data() + offset, data.data(), data.size());
        }
    };
    struct History {
        std::string durable;
        std::vector<Change> unsynced;
    };

    static File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) {
        return reinterpret_cast<sqlite3_file*>(file(f) + 1);
    }
    static PowerCutFs& self(sqlite3_vfs* vfs) { return *static_cast<PowerCutFs*>(vfs->pAppData); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
        PowerCutFs& fs = self(vfs);
        File* shim = file(f);
        shim->base.pMethods = nullptr;
        const int code = fs.real_->xOpen(fs.real_, name, real(f), flags, out);
        if (code != SQLITE_OK) return code;
        shim->base.pMethods = &fs.methods_;
        shim->owner = &fs;
        new (&shim->path) std::string(name != nullptr ? name : "");
        // What is on disk before the file is first opened counts as durable.
        if (!shim->path.empty() && !fs.files_.contains(shim->path))
            fs.files_[shim->path].durable = readFile(shim->path);
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        PowerCutFs& fs = self(vfs);
        if (fs.powerOff_) return SQLITE_IOERR_DELETE;
        fs.files_.erase(name);
        return fs.real_->xDelete(fs.real_, name, syncDir);
    }

    // Counts one operation; false once the power is off.
    bool powered() {
        if (powerOff_) return false;
        if (failAt_ > 0 && ++operations_ >= failAt_) powerOff_ = true;
        return !powerOff_;
    }
    int write(File& f, const void* data, int n, sqlite3_int64 at) {
        if (!powered()) return SQLITE_IOERR_WRITE;
        sqlite3_file* r = reinterpret_cast<sqlite3_file*>(&f + 1);
        const int code = r->pMethods->xWrite(r, data, n, at);
        if (code == SQLITE_OK && !f.path.empty())
            files_[f.path].unsynced.push_back(
                {at, std::string(static_cast<const char*>(data), static_cast<std::size_t>(n))});
        return code;
    }
    int truncate(File& f, sqlite3_int64 size) {
        if (!powered()) return SQLITE_IOERR_TRUNCATE;
        sqlite3_file* r = reinterpret_cast<sqlite3_file*>(&f + 1);
        const int code = r->pMethods->xTruncate(r, size);
        if (code == SQLITE_OK && !f.path.empty())
            files_[f.path].unsynced.push_back({size, {}, true});
        return code;
    }
    int sync(File& f, int flags) {
        {
            std::unique_lock lock(holdMutex_);
            if (holding_ && std::this_thread::get_id() == holder_) {
                syncedOnHolder_ = true;
            } else if (holding_) {
                ++waiting_;
                holdChanged_.notify_all();
                holdChanged_.wait(lock, [this] { return !holding_; });
                --waiting_;
            }
        }
        if (!powered()) return SQLITE_IOERR_FSYNC;
        sqlite3_file* r = reinterpret_cast<sqlite3_file*>(&f + 1);
        const int code = r->pMethods->xSync(r, flags);
        if (code == SQLITE_OK && !f.path.empty()) {
            History& history = files_[f.path];
            for (const Change& change : history.unsynced)
                change.applyTo(history.durable);
            history.unsynced.clear();
        }
        return code;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::map<std::string, History> files_;
    int failAt_ = 0;
    int operations_ = 0;
    bool powerOff_ = false;
    mutable std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    bool holding_ = false;
    std::thread::id holder_;
    int waiting_ = 0;
    bool syncedOnHolder_ = false;
};

const char* name(Cut cut) {
    switch (cut) {
        case Cut::DropUnsynced:
            return "dropping unsynced data";
        case Cut::KeepUnsynced:
            return "keeping unsynced data";
        default:
            return "keeping some unsynced writes";
    }
}

// The balance as the game reads it from a store opened after the cut, on the real disk.
struct AfterCut {
    bool opened = false;
    bool movedAside = false;
    std::int32_t balance = -1;
};

AfterCut reopen(const fs::path& file) {
    AfterCut result;
    auto store = SqliteStore::open(file);
    if (!store) return result;
    result.opened = true;
    result.movedAside = store->recovery() != nullptr;
    KeyValueStore::install(std::move(store));
    result.balance = CoinWallet::readBalance();
    KeyValueStore::install(nullptr);
    return result;
}

TEST(PowerLoss, ACutAtEveryWriteOrSyncOfABalanceKeepsTheOldOrTheNewBalance) {
    constexpr std::int32_t kOld = 50000, kNew = 50400;
    std::mt19937 random(2024);
    // Which unsynced writes a disk keeps is chance: several draws of that case.
    for (const Cut cut : {Cut::DropUnsynced, Cut::KeepUnsynced, Cut::KeepSomeUnsynced,
                          Cut::KeepSomeUnsynced, Cut::KeepSomeUnsynced, Cut::KeepSomeUnsynced}) {
        int cutsTried = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(name(cut)) + ", failing operation " + std::to_string(n));
            TempFolder folder;
            const auto file = folder / SqliteStore::kFileName;
            {
                auto store = SqliteStore::open(file);
                ASSERT_NE(store, nullptr);
                KeyValueStore::install(std::move(store));
                ASSERT_TRUE(CoinWallet::writeBalance(kOld));
                KeyValueStore::current().SetString("PlayerName", "Ayşe");
                KeyValueStore::install(nullptr);
            }

            bool saved = false;
            bool cutDuringWrite = false;
            {
                PowerCutFs disk;
                auto store = SqliteStore::open(file);
                ASSERT_NE(store, nullptr);
                SqliteStore& writer = *store;
                KeyValueStore::install(std::move(store));
                disk.arm(n);
                saved = CoinWallet::writeBalance(kNew);
                ASSERT_TRUE(writer.waitSaved());
                saved = saved && !writer.isUnsaved(CoinWallet::kBalanceKey);
                cutDuringWrite = disk.powerWentOff();
                // The power goes now at the latest: closing the store reaches no disk.
                disk.arm(1);
                KeyValueStore::install(nullptr);
                disk.playBackCut(cut, random);
            }

            const AfterCut after = reopen(file);
            ASSERT_TRUE(after.opened);
            EXPECT_FALSE(after.movedAside) << "the store was taken for damaged";
            if (saved)
                EXPECT_EQ(after.balance, kNew) << "a write reported saved was lost";
            else
                EXPECT_TRUE(after.balance == kOld || after.balance == kNew) << after.balance;
            ++cutsTried;
            if (!cutDuringWrite) break;  // the write needed fewer operations than n
        }
        // Every operation of the write was cut once: its syncs and writes, and the commit.
        EXPECT_GE(cutsTried, 3) << name(cut);
    }
}

// The game thread never waits for the disk: a write returns, and reads back, while the writer is
// still syncing it; what was written lands once the disk answers.
TEST(PowerLoss, AWriteReturnsAndReadsBackWhileItsSyncIsStillUnderway) {
    TempFolder folder;
    const auto file = folder / SqliteStore::kFileName;
    {
        PowerCutFs disk;
        auto store = SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        disk.holdSyncs();
        store->SetInt("GameSpeed", 2);
        EXPECT_EQ(store->GetInt("GameSpeed"), 2);
        ASSERT_TRUE(disk.awaitHeldSync()) << "the write was never synced";
        EXPECT_FALSE(disk.syncedOnHolder()) << "the writing thread waited for the disk";
        store->SetString("PlayerName", "Ayşe");  // queued behind the sync under way
        EXPECT_EQ(store->GetString("PlayerName"), "Ayşe");
        EXPECT_FALSE(store->hasUnsavedWrites()) << "a write under way is not a refused one";
        disk.releaseSyncs();
        ASSERT_TRUE(store->waitSaved());
    }
    auto reopened = SqliteStore::open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("GameSpeed"), 2);
    EXPECT_EQ(reopened->GetString("PlayerName"), "Ayşe");
}

}  // namespace
