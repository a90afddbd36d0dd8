#include "platform/KeyValueStore.h"

#include "platform/MemoryStore.h"

namespace platform {
namespace {

std::unique_ptr<KeyValueStore>& slot() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}

std::function<void(bool)>& saveStateListener() {
    static std::function<void(bool)> listener;
    return listener;
}

}  // namespace

KeyValueStore& KeyValueStore::current() {
    return *slot();
}

std::unique_ptr<KeyValueStore> KeyValueStore::install(std::unique_ptr<KeyValueStore> store) {
    // There is always a current store: installing nothing means an empty memory store.
    if (!store) store = std::make_unique<MemoryStore>();
    // After the swap `store` holds the previous store, whose ownership passes to the caller;
    // dropping the result destroys it and invalidates references taken from current().
    std::swap(slot(), store);
    return store;
}

void KeyValueStore::setSaveStateListener(std::function<void(bool)> listener) {
    saveStateListener() = std::move(listener);
}

void KeyValueStore::notifySaveState(bool unsaved) {
    if (auto& listener = saveStateListener()) listener(unsaved);
}

}  // namespace platform
