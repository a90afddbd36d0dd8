// One flipped bit, or a cut, anywhere the store's coins depend on: the coins are kept, or the
// start screen says they could not be; never a balance of 0 said nowhere. And the damaged file
// is always kept aside as it was, never written over.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "game/CoinWallet.h"
#include "screens/StoreNotices.h"
#include "store/KeyValueStore.h"
#include "store/SqliteStore.h"
#include "store/StoreSalvage.h"
#include "support/StoreDamage.h"

namespace {

namespace fs = std::filesystem;
using match::CoinWallet;
using platform::KeyValueStore;
using testing_support::readFile;
using testing_support::writeFile;

constexpr std::int32_t kCoins = 4242;

// A store as the game leaves it: the balance and a few other entries, checkpointed into the
// file.
std::string storeBytes(const testing_support::TempFolder& folder) {
    const fs::path file = folder / "made.db";
    {
        auto previous = KeyValueStore::install(platform::SqliteStore::open(file));
        CoinWallet::writeBalance(kCoins);
        KeyValueStore::current().SetInt("Sound", 0);
        KeyValueStore::current().SetString("PlayerName", "Ayşe");
        KeyValueStore::install(std::move(previous));
    }
    return readFile(file);
}

// What opening `bytes` as the store leaves the player with.
struct Opened {
    bool coins = false;     // the balance reads as it was written
    bool moved = false;     // a recovery, with the damaged file kept aside unchanged
    bool saysKept = false;  // the start screen says the coins were kept
    bool saysLost = false;  // ... or that they could not be read
};

Opened openStore(const std::string& bytes) {
    testing_support::TempFolder folder;
    const fs::path file = folder / "ludo.db";
    writeFile(file, bytes);
    Opened o;
    auto previous = KeyValueStore::install(platform::SqliteStore::openOrMemory(file));
    const KeyValueStore& store = KeyValueStore::current();
    o.coins = CoinWallet::hasReadableBalance() && CoinWallet::readBalance(false) == kCoins;
    if (const platform::StoreRecovery* r = store.recovery()) {
        o.moved = readFile(r->movedTo) == bytes;
        o.saysKept = ui::StoreNotices::coinsKept(*r);
        o.saysLost = !o.saysKept;
    }
    KeyValueStore::install(std::move(previous));
    return o;
}

// Where a flip may land: [from, to) in the file's bytes.
struct Span {
    std::size_t from = 0, to = 0;
};

// The start of the record whose body starts at `body`: its header's first byte is its length.
std::size_t recordStart(const std::string& bytes, std::size_t body) {
    for (std::size_t k = 2; k < 16 && k <= body; ++k)
        if (static_cast<unsigned char>(bytes[body - k]) == k) return body - k;
    return body;
}

Span schemaEntry(const std::string& bytes) {
    const std::size_t body = bytes.find("tableprefsprefs");
    const std::size_t sql = body + 16;  // after the one-byte root page number
    EXPECT_EQ(bytes.compare(sql, std::strlen(platform::store::kTableSchema),
                            platform::store::kTableSchema),
              0);
    return {recordStart(bytes, body), sql + std::strlen(platform::store::kTableSchema)};
}

std::size_t balanceRow(const std::string& bytes) {
    // The table's row (the index's copy of the key is not followed by its type).
    return bytes.find(std::string(CoinWallet::kBalanceKey) + "text");
}

Span balanceHeader(const std::string& bytes) {
    const std::size_t body = balanceRow(bytes);
    return {recordStart(bytes, body), body};
}

Span balanceType(const std::string& bytes) {
    const std::size_t at = balanceRow(bytes) + std::strlen(CoinWallet::kBalanceKey);
    return {at, at + 4};
}

TEST(StoreDamage, EverySingleBitFlipKeepsTheCoinsOrSaysTheyCouldNotBeKept) {
    testing_support::TempFolder folder;
    const std::string made = storeBytes(folder);
    ASSERT_EQ(openStore(made).coins, true);
    struct Region {
        const char* name;
        Span (*find)(const std::string&);
        bool allKept;  // the value itself is intact: every flip must keep it
    };
    const Region regions[] = {
        {"the table's schema entry", schemaEntry, true},
        {"the balance row's header", balanceHeader, false},
        {"the balance row's type name", balanceType, true},
    };
    for (const Region& region : regions) {
        const Span span = region.find(made);
        ASSERT_LT(span.from, span.to) << region.name;
        ASSERT_LE(span.to, made.size()) << region.name;
        int kept = 0, told = 0;
        for (std::size_t at = span.from; at < span.to; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                std::string damaged = made;
                damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
                const Opened o = openStore(damaged);
                const std::string where = std::string(region.name) + ", byte " +
                                          std::to_string(at - span.from) + " bit " +
                                          std::to_string(bit);
                if (o.coins) {
                    ++kept;
                    EXPECT_FALSE(o.saysLost) << where;
                } else {
                    ++told;
                    EXPECT_TRUE(o.moved) << where << ": the coins are gone and no file kept";
                    EXPECT_TRUE(o.saysLost) << where << ": the coins are gone, said nowhere";
                }
                if (region.allKept) {
                    EXPECT_TRUE(o.coins) << where << ": the value was intact";
                }
            }
        }
        std::printf("%s: %d flips kept the coins, %d said they could not be kept\n", region.name,
                    kept, told);
    }
}

TEST(StoreDamage, ACutStoreIsMovedAsideAndTheStartScreenSaysTheCoinsWereLost) {
    testing_support::TempFolder folder;
    const std::string made = storeBytes(folder);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{99},
                                   std::size_t{100}, std::size_t{4096}}) {
        const Opened o = openStore(made.substr(0, size));
        EXPECT_TRUE(o.moved) << size << " bytes: not kept aside as they were";
        EXPECT_FALSE(o.coins) << size;
        EXPECT_TRUE(o.saysLost) << size << " bytes: the lost coins are said nowhere";
    }
}

}  // namespace
