#pragma once
// Damage of the kind a store file meets: a few bytes of one page overwritten.
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/TempFolder.h"

namespace testing_support {

// The page number of a table's or an index's root in a database file.
inline int rootPage(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &select,
                       nullptr);
    sqlite3_bind_text(select, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int page = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
    sqlite3_finalize(select);
    sqlite3_close(db);
    return page;
}

// Overwrites the header of the store's key index (its rows stay readable by a table scan) and
// returns the damaged bytes, or an empty text when the file has no such page.
inline std::string damageKeyIndex(const std::filesystem::path& file) {
    constexpr std::size_t kPageSize = 4096;
    const int index = rootPage(file, "sqlite_autoindex_prefs_1");
    std::string bytes = readFile(file);
    const std::size_t at = static_cast<std::size_t>(index - 1) * kPageSize;
    if (index < 2 || bytes.size() < at + kPageSize) return {};
    for (std::size_t i = at; i < at + 8; ++i)
        bytes[i] = '\xFF';
    writeFile(file, bytes);
    return bytes;
}

}  // namespace testing_support
