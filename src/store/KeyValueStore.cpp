#include "store/KeyValueStore.h"

#include "store/MemoryStore.h"

namespace platform {
namespace {

std::unique_ptr<KeyValueStore>& slot() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}

struct SaveStateListener {
    const void* owner = nullptr;
    std::function<void(bool)> tell;
};

SaveStateListener& saveStateListener() {
    static SaveStateListener listener;
    return listener;
}

}  // namespace

KeyValueStore& KeyValueStore::current() {
    return *slot();
}

std::unique_ptr<KeyValueStore> KeyValueStore::install(std::unique_ptr<KeyValueStore> store) {
    // There is always a current store: installing nothing means an empty memory store.
    if (!store) store = std::make_unique<MemoryStore>();
    std::swap(slot(), store);
    return store;
}

void KeyValueStore::setSaveStateListener(const void* owner, std::function<void(bool)> listener) {
    saveStateListener() = {owner, std::move(listener)};
}

void KeyValueStore::removeSaveStateListener(const void* owner) {
    if (saveStateListener().owner == owner) saveStateListener() = {};
}

void KeyValueStore::notifySaveState(bool unsaved) {
    if (const auto& listener = saveStateListener(); listener.tell) listener.tell(unsaved);
}

}  // namespace platform
