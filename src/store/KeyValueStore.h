#pragma once
// The persistent key-value store of the player's preferences: text keys mapping to a 32-bit
// integer or a text. Managers reach the one active store through `KeyValueStore::current()`.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What opening a damaged store kept: the damaged file moved aside, and the entries that could
// still be read from it and were copied into the fresh store.
struct StoreRecovery {
    std::filesystem::path movedTo;
    std::vector<std::string> keptKeys;
};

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

    // True while the latest write of `key` has not reached the disk (it is read back from
    // memory and tried again at every later write and at Save()).
    virtual bool isUnsaved(const std::string& /*key*/) const { return false; }
    virtual bool hasUnsavedWrites() const { return false; }
    // Set when the store's file was found damaged at opening.
    virtual const StoreRecovery* recovery() const { return nullptr; }

    // The store the game uses; a memory store until one is installed.
    static KeyValueStore& current();
    // Installs `store` as the current one and returns the previous one.
    static std::unique_ptr<KeyValueStore> install(std::unique_ptr<KeyValueStore> store);

    // One listener (the game's "could not save" notice), told on the main thread whenever
    // `hasUnsavedWrites()` of a store changes; it replaces any earlier one. `owner` identifies
    // it: removing the listener of an owner that was replaced since leaves the new one alone.
    static void setSaveStateListener(const void* owner, std::function<void(bool unsaved)> listener);
    static void removeSaveStateListener(const void* owner);

  protected:
    static void notifySaveState(bool unsaved);
};

}  // namespace platform
