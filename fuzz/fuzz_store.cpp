// A damaged store file: opening it never crashes, every preference reads as some value, and the
// player's file is kept or salvaged, never replaced by a fresh one while its rows were readable:
// every entry a plain table scan can read beforehand reads the same from the store afterwards,
// and a file moved aside is kept byte for byte.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Value = std::variant<std::int32_t, std::string>;

std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = sqlite3_column_text(statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// The entries of `file` a read-only table scan gets before the first error, as the game reads
// them (a key met twice is ambiguous and left out).
std::map<std::string, Value> readable(const fs::path& file) {
    std::map<std::string, Value> rows;
    std::set<std::string> twice;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, int_value, text_value FROM prefs", -1, &all,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(all) == SQLITE_ROW) {
                const std::string key = text(all, 0), type = text(all, 1);
                const sqlite3_int64 number = sqlite3_column_int64(all, 2);
                std::optional<Value> value;
                if (type == "text")
                    value = text(all, 3);
                else if (type == "int" && sqlite3_column_type(all, 2) == SQLITE_INTEGER &&
                         number >= std::numeric_limits<std::int32_t>::min() &&
                         number <= std::numeric_limits<std::int32_t>::max())
                    value = static_cast<std::int32_t>(number);
                if (!value) continue;
                if (!rows.emplace(key, *value).second) twice.insert(key);
            }
        }
        sqlite3_finalize(all);
    }
    sqlite3_close(db);
    for (const auto& key : twice)
        rows.erase(key);
    return rows;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir =
        fs::temp_directory_path() / ("ludo-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "ludo.db";
    const std::string original(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << original;
    }
    const auto before = readable(file);

    auto store = platform::SqliteStore::openOrMemory(file);
    for (const char* key : {"Sound", "Music", "AutoRoll", "Undo", "GameSpeed", "Avatar",
                            "SelectedLanguage", "Opponents"})
        (void)store->GetInt(key, 0);
    for (const char* key : {"PlayerName", "Language", "FZJTSG_QREAM", "signedIn"})
        (void)store->GetString(key, "");
    for (const auto& [key, value] : before) {
        const bool same = std::holds_alternative<std::int32_t>(value)
                              ? store->HasKey(key) &&
                                    store->GetInt(key, 0) == std::get<std::int32_t>(value) &&
                                    store->GetInt(key, 1) == std::get<std::int32_t>(value)
                              : store->GetString(key, "\x01") == std::get<std::string>(value);
        if (!same) std::abort();  // a readable entry was lost
    }
    if (const platform::StoreRecovery* recovery = store->recovery())
        if (bytesOf(recovery->movedTo) != original) std::abort();  // the kept file changed
    store->SetInt("Sound", 1);
    store.reset();
    fs::remove_all(dir);
    return 0;
}
