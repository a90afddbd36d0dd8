/*
 * Opens the on-disk store and, in a loop, writes a balance and two preferences before printing
 * that balance, so a printed number means its three write calls have returned.
 */
#include "app/StoreWriter.h"

#include <cstdio>

#include "match/CoinWallet.h"
#include "platform/DataDir.h"
#include "platform/KeyValueStore.h"
#include "platform/Settings.h"
#include "platform/SqliteStore.h"

namespace app {

int runStoreWriter(std::int64_t firstBalance, std::int64_t count) {
    platform::DataDir::ensure();
    platform::Settings::load(platform::DataDir::file(platform::Settings::kFileName));
    auto store =
        platform::SqliteStore::open(platform::DataDir::file(platform::SqliteStore::kFileName));
    if (!store) return 1;
    platform::KeyValueStore::install(std::move(store));
    auto& prefs = platform::KeyValueStore::current();
    // A negative count never ends the loop.
    for (std::int64_t i = 0; count < 0 || i < count; ++i) {
        const std::int64_t balance = firstBalance + i;
        match::CoinWallet::writeBalance(balance);
        prefs.SetInt("GameSpeed", static_cast<std::int32_t>(balance % 3));
        prefs.SetString("PlayerName", "Player " + std::to_string(balance));
        std::printf("%lld\n", static_cast<long long>(balance));
        // Flushed each time, or a killed process would lose lines still in the buffer.
        std::fflush(stdout);
    }
    platform::KeyValueStore::install(nullptr);
    return 0;
}

}  // namespace app
