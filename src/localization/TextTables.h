#pragma once
// The built-in English and Turkish texts, and the ordered key-to-text table they are built into.
// There are no language files: the tables are filled from the constant rows below.
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace localization {

// A key to display-text map that remembers the order of addition (reverse lookups return the
// first key in that order).
class TextTable {
  public:
    struct Entry {
        std::string key;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    // Appends a pair; a key that is already present throws std::invalid_argument.
    void add(std::string key, std::string text);

    // nullptr when the key is absent.
    const std::string* find(std::string_view key) const;
    // Throws std::out_of_range when the key is absent.
    const std::string& at(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // In the order of addition.
    const std::vector<Entry>& entries() const { return entries_; }

    bool operator==(const TextTable& other) const { return entries_ == other.entries_; }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

// One key with its text in each language.
struct TextRow {
    std::string_view key;
    std::string_view english;
    std::string_view turkish;
};

inline constexpr std::size_t kTextCount = 92;

// Every key in the order the tables add them: 18 named keys, then "textList_0" to "textList_73".
extern const std::array<TextRow, kTextCount> kTextRows;

// Fresh tables built from the rows.
TextTable BuildTrText();
TextTable BuildEnText();

// The texts of the screens beyond the fixed tables (statistics, ...), in tables of their own so
// the fixed ones keep exactly their keys. No key is also a key of the fixed tables.
std::span<const TextRow> ExtraTextRows();
TextTable BuildTrExtraText();
TextTable BuildEnExtraText();

}  // namespace localization
