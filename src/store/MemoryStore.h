#pragma once
// A key-value store held in memory only: the store of tests, and the fallback when the data file
// cannot be used.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "store/KeyValueStore.h"

namespace platform {

class MemoryStore final : public KeyValueStore {
  public:
    using Value = std::variant<std::int32_t, std::string>;

    // Makes this the stand-in of a store file that cannot be used: every later write counts
    // as unsaved.
    void standInForFile() { standsInForFile_ = true; }

    bool HasKey(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override {}
    bool isUnsaved(const std::string& key) const override { return written_.contains(key); }
    bool hasUnsavedWrites() const override { return !written_.empty(); }

    const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }

  private:
    void wrote(const std::string& key);

    std::map<std::string, Value, std::less<>> entries_;
    bool standsInForFile_ = false;
    std::set<std::string, std::less<>> written_;
};

}  // namespace platform
