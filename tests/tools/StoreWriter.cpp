// `store_writer --data-dir DIR [--from N] [--count N]`: a tool of the crash tests, never shipped
// in the game. It writes balances and preferences to the store in DIR, one after another, and
// prints each balance once its write has reached the disk; the tests kill it at random moments.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DataDir.h"
#include "engine/Settings.h"
#include "game/CoinWallet.h"
#include "store/KeyValueStore.h"
#include "store/SqliteStore.h"

namespace {

std::optional<long long> number(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int usage() {
    std::fputs("usage: store_writer --data-dir DIR [--from N] [--count N]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    long long from = 1, count = -1;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string_view value = argv[i + 1];
        const auto n = number(value);
        if (option == "--data-dir" && !value.empty())
            dataDir = value;
        else if (option == "--from" && n)
            from = *n;
        else if (option == "--count" && n)
            count = *n;
        else
            return usage();
    }
    // Without a folder of its own it would write into the player's real store.
    if (dataDir.empty()) return usage();
    platform::DataDir::setOverride(dataDir);
    platform::DataDir::ensure();
    platform::Settings::load(platform::DataDir::file(platform::Settings::kFileName));
    auto store =
        platform::SqliteStore::open(platform::DataDir::file(platform::SqliteStore::kFileName));
    if (!store) return 1;
    platform::SqliteStore& writer = *store;
    platform::KeyValueStore::install(std::move(store));
    auto& prefs = platform::KeyValueStore::current();
    for (long long i = 0; count < 0 || i < count; ++i) {
        const std::int64_t balance = from + i;
        const bool taken = match::CoinWallet::writeBalance(balance);
        prefs.SetInt("GameSpeed", static_cast<std::int32_t>(balance % 3));
        prefs.SetString("PlayerName", "Player " + std::to_string(balance));
        if (!taken || !writer.waitSaved() || writer.isUnsaved(match::CoinWallet::kBalanceKey))
            continue;
        std::printf("%lld\n", static_cast<long long>(balance));
        std::fflush(stdout);
    }
    platform::KeyValueStore::install(nullptr);
    return 0;
}
