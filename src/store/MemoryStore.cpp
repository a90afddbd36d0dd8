#include "store/MemoryStore.h"

namespace platform {

bool MemoryStore::HasKey(const std::string& key) const {
    return entries_.contains(key);
}

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // A key holding a text reads as missing through the integer getter.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, std::int32_t value) {
    entries_.insert_or_assign(key, value);
    wrote(key);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    entries_.insert_or_assign(key, value);
    wrote(key);
}

void MemoryStore::DeleteKey(const std::string& key) {
    entries_.erase(key);
    wrote(key);
}

void MemoryStore::wrote(const std::string& key) {
    if (!standsInForFile_) return;
    const bool first = written_.empty();
    written_.insert(key);
    if (first) notifySaveState(true);
}

}  // namespace platform
