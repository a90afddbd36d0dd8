// Any stored balance text: Decrypt either answers or throws, and the balance reader never throws,
// never changes the stored value, and reads back what an Encrypt of a number wrote.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/CoinWallet.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)match::CoinWallet::Decrypt(text);
    } catch (const std::runtime_error&) {
    }
    static bool installed = false;
    if (!installed) {
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        installed = true;
    }
    auto& store = platform::KeyValueStore::current();
    store.SetString(match::CoinWallet::kBalanceKey, text);
    (void)match::CoinWallet::readBalance();
    if (store.GetString(match::CoinWallet::kBalanceKey) != text) std::abort();
    if (size >= 4) {
        std::int32_t v;
        std::memcpy(&v, data, sizeof v);
        match::CoinWallet::writeBalance(v);
        if (match::CoinWallet::readBalance() != v) std::abort();
    }
    return 0;
}
