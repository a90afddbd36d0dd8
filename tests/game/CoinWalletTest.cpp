#include "game/CoinWallet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "store/Crypto.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace {

using match::CoinWallet;
using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;
using platform::MemoryStore;
using platform::Settings;
namespace crypto = platform::crypto;

constexpr const char* kKey = CoinWallet::kBalanceKey;

std::size_t warnings(const LogCapture& log) {
    std::size_t n = 0;
    for (const auto& line : log.lines)
        n += line.level == LogLevel::Warning;
    return n;
}

class CoinWalletTest : public testing::Test {
  protected:
    void SetUp() override { previous_ = KeyValueStore::install(std::make_unique<MemoryStore>()); }
    void TearDown() override {
        KeyValueStore::install(std::move(previous_));
        Settings::reset();
    }
    KeyValueStore& store() { return KeyValueStore::current(); }

  private:
    std::unique_ptr<KeyValueStore> previous_;
};

// Computed independently with the openssl command line from the default key material.
const std::pair<const char*, const char*> kKnownCiphertexts[] = {
    {"0", "bI+1JaJwKzyUYGtyACVbRg=="},
    {"1234567890123456", "yUcHJpH2uJ7XdA7v03OPZA=="},
    {"1234", "0taR0Vo5wuDlHOmK8AieOQ=="},
    {"12345678901234567", "yUcHJpH2uJ7XdA7v03OPZM57O7hRhmIDz8OBn4xe4Hk="},
    {"5000000000", "CL29Ww7yz/UisOUMK8AWBA=="},
};

TEST_F(CoinWalletTest, EncryptGivesTheIndependentlyComputedTexts) {
    for (const auto& [plain, cipher] : kKnownCiphertexts) {
        EXPECT_EQ(CoinWallet::Encrypt(plain), cipher) << plain;
        EXPECT_EQ(CoinWallet::Decrypt(cipher), plain) << cipher;
    }
    // Up to 16 bytes is one block (24 characters), 17 bytes two.
    EXPECT_EQ(CoinWallet::Encrypt("0").size(), 24u);
    EXPECT_EQ(CoinWallet::Encrypt("1234567890123456").size(), 24u);
    EXPECT_EQ(CoinWallet::Encrypt("12345678901234567").size(), 44u);
    EXPECT_EQ(CoinWallet::Encrypt(""), "");
}

TEST_F(CoinWalletTest, DecryptGivesUtf8TextWithoutTrailingNuls) {
    const std::pair<std::string, std::string> cases[] = {
        {"-2147483648", "-2147483648"},
        {"Türkçe: ğüşıöç", "Türkçe: ğüşıöç"},
        {std::string(32, '7'), std::string(32, '7')},
        {std::string("7\0\0", 3), "7"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {std::string(16, '\0'), ""},
        // Bytes that are not UTF-8 come back as U+FFFD, one per ill-formed part.
        {"\xFF"
         "7",
         "\xEF\xBF\xBD"
         "7"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [plain, back] : cases)
        EXPECT_EQ(CoinWallet::Decrypt(CoinWallet::Encrypt(plain)), back) << plain;
}

TEST_F(CoinWalletTest, DecryptThrowsOnTextThatIsNotBase64OrNotWholeBlocks) {
    const std::string rejected[] = {
        "not base64!",
        "bI+1JaJwKzyUYGtyACVbRg=",     // cut short
        "bI+1JaJwKzyUYGtyACVbRg==\n",  // line break
        " bI+1JaJwKzyUYGtyACVbRg==",   // space
        crypto::base64Encode(crypto::Bytes(15, 1)),
        crypto::base64Encode(crypto::Bytes(17, 1)),
        crypto::base64Encode(crypto::Bytes(1, 0)),
    };
    for (const auto& text : rejected)
        EXPECT_THROW(CoinWallet::Decrypt(text), std::runtime_error) << text;
}

TEST_F(CoinWalletTest, TheKeyFollowsTheKeyMaterialSettings) {
    const std::string original = "bI+1JaJwKzyUYGtyACVbRg==";
    const std::pair<const char*, const char*> changes[] = {
        {"coin.password", "another password"},
        {"coin.salt", "another salt"},
        {"coin.iv", "ponmlkjihgfedcba"},
    };
    for (const auto& [key, value] : changes) {
        ASSERT_TRUE(Settings::set(key, value));
        const std::string changed = CoinWallet::Encrypt("0");
        EXPECT_NE(changed, original) << key;
        EXPECT_EQ(CoinWallet::Decrypt(changed), "0") << key;
        EXPECT_NE(CoinWallet::Decrypt(original), "0") << key;
        Settings::reset();
        EXPECT_EQ(CoinWallet::Encrypt("0"), original) << key;
    }
}

TEST_F(CoinWalletTest, WrittenBalancesReadBack) {
    EXPECT_EQ(CoinWallet::readBalance(), 0);
    for (const std::int32_t coins : {0, 1234, -5, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        CoinWallet::writeBalance(coins);
        EXPECT_EQ(CoinWallet::readBalance(), coins);
    }
    CoinWallet::writeBalance(1234);
    EXPECT_EQ(store().GetString(kKey), "0taR0Vo5wuDlHOmK8AieOQ==");
    // Leading zeros are still digits.
    store().SetString(kKey, CoinWallet::Encrypt("007"));
    EXPECT_EQ(CoinWallet::readBalance(), 7);
}

TEST_F(CoinWalletTest, NothingStoredReadsAsZeroWithoutAWarning) {
    LogCapture log;
    EXPECT_EQ(CoinWallet::readBalance(), 0);
    EXPECT_EQ(warnings(log), 0u);
    EXPECT_FALSE(store().HasKey(kKey));
}

struct Damage {
    const char* name;
    std::function<void(KeyValueStore&)> store;
};

TEST_F(CoinWalletTest, EveryUnreadableValueReadsAsZeroAndIsLeftAsItWas) {
    const auto text = [](std::string value) {
        return [value](KeyValueStore& s) { s.SetString(kKey, value); };
    };
    const auto encrypted = [](std::string plain) {
        return [plain](KeyValueStore& s) { s.SetString(kKey, CoinWallet::Encrypt(plain)); };
    };
    const Damage damages[] = {
        {"stored as an integer", [](KeyValueStore& s) { s.SetInt(kKey, 500); }},
        {"empty text", text("")},
        {"not Base64", text("12345")},
        {"Base64 of a partial block", text(crypto::base64Encode(crypto::Bytes(10, 3)))},
        {"written with other key material",
         [](KeyValueStore& s) {
             Settings::set("coin.password", "another password");
             s.SetString(kKey, CoinWallet::Encrypt("1000"));
             Settings::reset();
         }},
        {"letters", encrypted("12a")},
        {"a space", encrypted(" 12")},
        {"a plus sign", encrypted("+5")},
        {"an exponent", encrypted("1e3")},
        {"a decimal point", encrypted("12.5")},
        {"a line break", encrypted("12\n")},
        {"a lone minus sign", encrypted("-")},
        {"two minus signs", encrypted("--5")},
        {"just above 32 bits", encrypted("2147483648")},
        {"just below 32 bits", encrypted("-2147483649")},
        // Longer than any 64-bit decimal the wallet writes: not decoded at all.
        {"a number padded past two blocks", encrypted(std::string(40, '0') + "7")},
        {"a megabyte of Base64", text(std::string(1 << 20, 'A'))},
        {"a 64-bit score", [](KeyValueStore&) { CoinWallet::writeBalance(5000000000); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.store(store());
        const bool wasInt = store().GetInt(kKey, -1) != -1;
        const std::string before = store().GetString(kKey, "(no text)");

        LogCapture log;
        EXPECT_EQ(CoinWallet::readBalance(), 0);
        EXPECT_EQ(warnings(log), 1u);
        EXPECT_TRUE(store().HasKey(kKey));
        EXPECT_EQ(store().GetString(kKey, "(no text)"), before);
        EXPECT_EQ(store().GetInt(kKey, -1) != -1, wasInt);
    }
    EXPECT_EQ(store().GetString(kKey), "CL29Ww7yz/UisOUMK8AWBA==");
}

using Localize = std::function<std::string(std::string_view)>;

const Localize kEnglish = [](std::string_view key) -> std::string {
    static const std::map<std::string_view, std::string> units = {
        {"B", "K"}, {"Mn", "M"}, {"Mr", "B"}};
    auto it = units.find(key);
    return it != units.end() ? it->second : "?";
};
const Localize kTurkish = [](std::string_view key) -> std::string {
    return key == "B" || key == "Mn" || key == "Mr" ? std::string(key) : "?";
};

TEST(CoinText, ShortFormInEnglish) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0,0K"},
        {49, "0,0K"},
        {50, "0,1K"},
        {120, "0,1K"},
        {950, "1,0K"},  // 0.95 as a float, taken to 7 digits, is 0.9500000: rounds up
        {999, "1,0K"},
        {1250, "1,3K"},  // an exact half rounds away from zero
        {1500, "1,5K"},
        {999949, "999,9K"},
        {1000000, "1000,0K"},
        {1000001, "1,0M"},
        {1250000, "1,3M"},
        {1000000000, "1000,0M"},  // billions start only above one billion
        {1000000032, "1000,0M"},  // ...and as a float this is still exactly one billion
        {1000000033, "1,0B"},     // ...while this one rounds up past it
        {1500000000, "1,5B"},
        {std::numeric_limits<std::int32_t>::max(), "2,1B"},
        {-10, "0,0K"},
        {-1500, "-1,5K"},
        {-5000000, "-5000,0K"},  // negative amounts always count in thousands
    };
    for (const auto& [coins, text] : cases)
        EXPECT_EQ(CoinWallet::formatCoinText(coins, kEnglish), text) << coins;
}

TEST(CoinText, ShortFormInTurkish) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0,0B"},
        {1500, "1,5B"},
        {1000001, "1,0Mn"},
        {1500000000, "1,5Mr"},
    };
    for (const auto& [coins, text] : cases)
        EXPECT_EQ(CoinWallet::formatCoinText(coins, kTurkish), text) << coins;
}

TEST_F(CoinWalletTest, RandomAndDamagedTextsNeverCrashOrThrowOutOfTheReader) {
    std::mt19937 random(4028175);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string base64Chars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::optional<std::int32_t> expected;  // set only for an untouched valid balance
        const std::int32_t coins = static_cast<std::int32_t>(random());
        switch (pick(6)) {
            case 0:  // raw bytes
                for (int i = pick(64); i > 0; --i)
                    text += static_cast<char>(random());
                break;
            case 1:  // Base64 characters in any order and length
                for (int i = pick(64); i > 0; --i)
                    text += base64Chars[pick(65)];
                break;
            case 2:  // valid Base64 of bytes of any length
            {
                crypto::Bytes bytes(static_cast<std::size_t>(pick(80)));
                for (auto& b : bytes)
                    b = static_cast<unsigned char>(random());
                text = crypto::base64Encode(bytes);
                break;
            }
            case 3:  // a real balance
                text = CoinWallet::Encrypt(std::to_string(coins));
                expected = coins;
                break;
            case 4:  // a real balance with one character changed
            {
                text = CoinWallet::Encrypt(std::to_string(coins));
                const auto at = static_cast<std::size_t>(pick(static_cast<int>(text.size())));
                char replacement = text[at];
                while (replacement == text[at])
                    replacement = base64Chars[pick(64)];
                text[at] = replacement;
                break;
            }
            default:  // a real balance cut short or run on
                text = CoinWallet::Encrypt(std::to_string(coins));
                text = pick(2) ? text.substr(0, static_cast<std::size_t>(pick(24)))
                               : text + base64Chars.substr(static_cast<std::size_t>(pick(60)), 4);
                break;
        }

        try {
            CoinWallet::Decrypt(text);
        } catch (const std::runtime_error&) {
        } catch (...) {
            ADD_FAILURE() << "Decrypt threw something other than runtime_error for " << text;
        }

        store().SetString(kKey, text);
        std::int32_t balance = -1;
        EXPECT_NO_THROW(balance = CoinWallet::readBalance()) << text;
        EXPECT_EQ(balance, expected.value_or(0)) << text;
        EXPECT_EQ(store().GetString(kKey), text);
    }
}

}  // namespace
