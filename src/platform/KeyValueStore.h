#pragma once
// The persistent key-value store of the player's preferences: text keys mapping to a 32-bit
// integer or a text. Managers reach the one active store through `KeyValueStore::current()`.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes everything out now.
    virtual void Save() = 0;

    // The store the game uses; a memory store until one is installed.
    static KeyValueStore& current();
    // Installs `store` as the current one and returns the previous one.
    static std::unique_ptr<KeyValueStore> install(std::unique_ptr<KeyValueStore> store);
};

}  // namespace platform
