#pragma once
// How the key-value store tells a file it can trust from a damaged one, and what it reads back
// from a damaged one: by name where the table still reads by name, else by its shape (a table
// of the store's four columns under whatever name or definition a damaged schema gives it, rows
// whose type name is damaged but whose values read as one of the two types the store writes).
// Only ever reads the damaged file; repairs are made on a private copy.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "store/MemoryStore.h"

namespace platform::store {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// A prepared statement; `code` is SQLite's answer.
Statement prepare(sqlite3* db, const char* sql, int& code, unsigned flags = 0);
// `file` with `suffix` added to its name (the journal and the other files beside a store).
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// The one table of the store, as created and as its schema entry reads afterwards.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'text')), "
    "int_value INTEGER, "
    "text_value TEXT)";
inline constexpr const char* kTableSchema =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'text')), "
    "int_value INTEGER, "
    "text_value TEXT)";
inline constexpr const char* kSelectAll = "SELECT key, type, int_value, text_value FROM prefs";

// Why an existing `file` is no database at all (too short for the header, another header),
// or empty when it is one, is missing, or is an empty file that a journal beside it fills.
std::string notADatabase(const std::filesystem::path& file);
// Why the schema or the rows of an open, sound database are not what the store writes: other
// schema entries or another definition of the table, rows of another shape. Empty when they
// are; `code` is set when the question could not be asked.
std::string shapeFault(sqlite3* db, int& code);
// Copies the rows of a `kSelectAll` statement into `store` by their shape, stepping it until
// its end or its first error; returns the rows copied.
std::size_t copyRows(sqlite3_stmt* all, MemoryStore& store);
// Copies every readable entry of `file` into `store`, by name or else by shape, without
// writing to the file.
void readInto(const std::filesystem::path& file, MemoryStore& store);

}  // namespace platform::store
