#include "store/StoreSalvage.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace platform::store {
namespace fs = std::filesystem;

Statement prepare(sqlite3* db, const char* sql, int& code, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    return Statement(raw);
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

namespace {

// A text or the bytes of a blob (a damaged record header can turn one into the other).
std::optional<std::string> bytesOf(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
    const void* data = type == SQLITE_TEXT
                           ? static_cast<const void*>(sqlite3_column_text(statement, column))
                           : sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr) return std::string();
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::optional<std::int32_t> int32Of(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::size_t copyRows(sqlite3_stmt* all, MemoryStore& store) {
    std::size_t copied = 0;
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto key = bytesOf(all, 0);
        if (!key) continue;
        const std::string type = bytesOf(all, 1).value_or("");
        const auto number = int32Of(all, 2);
        const auto text = bytesOf(all, 3);
        const bool noNumber = sqlite3_column_type(all, 2) == SQLITE_NULL;
        const bool noText = sqlite3_column_type(all, 3) == SQLITE_NULL;
        // The type name decides when it is one the store writes; a damaged one gives way to
        // the shape of the values, which the store writes only one way for each type.
        const bool known = type == "int" || type == "text";
        if (type == "int" ? number.has_value() : !known && number && noText) {
            store.SetInt(*key, *number);
        } else if (type == "text" ? text.has_value() : !known && text && noNumber) {
            store.SetString(*key, *text);
        } else {
            continue;
        }
        ++copied;
    }
    return copied;
}

namespace {

std::string fileUri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// The rows of `prefs` read by name; 0 when the table cannot be read by name at all.
std::size_t readByName(const std::string& uri, MemoryStore& store) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Connection db(raw);
    if (code != SQLITE_OK) return 0;
    Statement all = prepare(raw, kSelectAll, code);
    if (code != SQLITE_OK) return 0;
    return copyRows(all.get(), store);
}

// A private folder for the copy that is repaired, removed with it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "ludo-salvage-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The rows of the copy read as the store's table rooted at `root`: the schema is written anew
// (the copy's own entries set aside), then read back by a fresh connection. Nothing when the
// schema cannot be written: the root is only a number in it, so no other root would do better.
std::optional<std::size_t> readRootedAt(const fs::path& copy, int root, MemoryStore& rows) {
    {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(raw);
            return std::nullopt;
        }
        Connection db(raw);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        // Each statement commits on its own: a transaction around them trips over the damaged
        // entry being replaced.
        const std::string sql =
            "PRAGMA writable_schema=ON; DELETE FROM sqlite_master; "
            "INSERT INTO sqlite_master VALUES ('table', 'prefs', 'prefs', " +
            std::to_string(root) + ", '" +
            [] {
                std::string quoted;
                for (const char* c = kTableSchema; *c; ++c)
                    quoted += *c == '\'' ? std::string("''") : std::string(1, *c);
                return quoted;
            }() +
            "');";
        if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;
    }
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return 0;
    }
    Connection db(raw);
    int code = SQLITE_OK;
    Statement all = prepare(raw, kSelectAll, code);
    if (code != SQLITE_OK) return 0;
    return copyRows(all.get(), rows);
}

// The page size the header gives (a damaged one: the size the store is made with).
std::uintmax_t pageSize(const fs::path& file) {
    unsigned char header[18] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 4096;
    const unsigned size = header[16] << 8 | header[17];
    if (size == 1) return 65536;
    if (size < 512 || (size & (size - 1)) != 0) return 4096;
    return size;
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// A schema too damaged to name the table: on a private copy of the file (and its journal),
// every page that could be the table's root is tried as the store's table, and the reading
// that yields the most rows of the store's shape is kept.
void readByShape(const fs::path& file, MemoryStore& store) {
    ScratchFolder scratch;
    if (scratch.path().empty()) return;
    const fs::path original = scratch.path() / "original.db";
    if (!copyFile(file, original)) return;
    std::error_code ec;
    if (fs::file_size(withSuffix(file, "-wal"), ec) > 0 && !ec)
        copyFile(withSuffix(file, "-wal"), withSuffix(original, "-wal"));
    // A store is a few pages; a bound keeps a huge foreign file from taking long.
    constexpr std::uintmax_t kMostPages = 512;
    const auto size = fs::file_size(original, ec);
    if (ec) return;
    const std::uintmax_t pages = std::min(kMostPages, size / pageSize(original) + 1);
    MemoryStore best;
    std::size_t bestRows = 0;
    const fs::path copy = scratch.path() / "copy.db";
    const bool withLog = fs::exists(withSuffix(original, "-wal"), ec);
    for (int root = 2; static_cast<std::uintmax_t>(root) <= pages; ++root) {
        fs::remove(withSuffix(copy, "-wal"), ec);
        fs::remove(withSuffix(copy, "-shm"), ec);
        if (!copyFile(original, copy)) return;
        if (withLog) copyFile(withSuffix(original, "-wal"), withSuffix(copy, "-wal"));
        MemoryStore rows;
        const std::optional<std::size_t> n = readRootedAt(copy, root, rows);
        if (!n) break;
        if (*n > bestRows) {
            bestRows = *n;
            best = std::move(rows);
        }
    }
    for (const auto& [key, value] : best.entries()) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

}  // namespace

std::string notADatabase(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    const auto size = fs::file_size(file, ec);
    if (ec) return {};
    static constexpr char kHeader[] = "SQLite format 3";  // and its NUL: 16 bytes
    if (size == 0) {
        // SQLite writes a new store's first pages to the journal; such a file is not damaged.
        const auto journal = fs::file_size(withSuffix(file, "-wal"), ec);
        if (!ec && journal > 0) return {};
        return "an empty file";
    }
    if (size < 100) return "a file of " + std::to_string(size) + " bytes, shorter than a database";
    char header[sizeof kHeader] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(header, sizeof header) || std::memcmp(header, kHeader, sizeof kHeader) != 0)
        return "not a database";
    return {};
}

std::string shapeFault(sqlite3* db, int& code) {
    code = SQLITE_OK;
    {
        Statement schema =
            prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", code);
        if (code != SQLITE_OK) return {};
        // The store's own entries must read exactly as written; other tables in the same file
        // are no concern of the store's.
        const std::vector<std::string> written = {
            std::string("table|prefs|prefs|") + kTableSchema + "|",
            "index|sqlite_autoindex_prefs_1|prefs|(null)|"};
        std::vector<std::string> own;
        while ((code = sqlite3_step(schema.get())) == SQLITE_ROW) {
            std::string entry;
            for (int c = 0; c < 4; ++c)
                entry += bytesOf(schema.get(), c).value_or("(null)") + "|";
            const std::string name = bytesOf(schema.get(), 1).value_or("");
            const std::string table = bytesOf(schema.get(), 2).value_or("");
            const auto ours = [](const std::string& n) {
                return n == "prefs" || n == "sqlite_autoindex_prefs_1";
            };
            if (ours(name) || ours(table)) own.push_back(std::move(entry));
        }
        if (code != SQLITE_DONE) return {};
        code = SQLITE_OK;
        if (own.empty()) return {};
        if (own != written) return "the store's table is not defined as the store writes it";
    }
    Statement odd = prepare(db,
                            "SELECT count(*) FROM prefs WHERE NOT (typeof(key) = 'text' AND ("
                            "(type = 'int' AND typeof(int_value) = 'integer' AND "
                            "int_value BETWEEN -2147483648 AND 2147483647 AND text_value IS NULL) "
                            "OR (type = 'text' AND int_value IS NULL AND "
                            "typeof(text_value) = 'text')))",
                            code);
    if (code != SQLITE_OK) return {};
    code = sqlite3_step(odd.get());
    if (code != SQLITE_ROW) return {};
    code = SQLITE_OK;
    const auto count = sqlite3_column_int64(odd.get(), 0);
    if (count == 0) return {};
    return std::to_string(count) + " row(s) of a shape the store does not write";
}

void readInto(const fs::path& file, MemoryStore& store) {
    // With no journal beside it the file alone is complete and is read as unchanging: nothing is
    // created beside it (even a read-only reader of a journaled file makes its shared-memory
    // index, which a folder we may not write cannot hold).
    std::error_code ec;
    const auto journalSize = fs::file_size(withSuffix(file, "-wal"), ec);
    const bool journal = !ec && journalSize > 0;
    if (readByName(fileUri(file, journal ? "mode=ro" : "immutable=1"), store) > 0) return;
    readByShape(file, store);
}

}  // namespace platform::store
