#include "game/CoinWallet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Utf8.h"
#include "store/CoinKey.h"
#include "store/Crypto.h"
#include "store/KeyValueStore.h"

namespace match {
namespace {

namespace crypto = platform::crypto;
using platform::Settings;

// Any 64-bit decimal fits two cipher blocks; a longer stored text is no balance of ours and is
// not worth decoding.
constexpr std::size_t kLongestStoredBalance = (2 * crypto::kAesBlockSize + 2) / 3 * 4;

std::string initialisationVector() {
    std::string iv = Settings::get("coin.iv");
    if (iv.size() != crypto::kAesBlockSize) throw std::runtime_error("coin.iv is not 16 bytes");
    return iv;
}

// Optional minus sign and decimal digits only, within 32 bits.
std::optional<std::int32_t> parseBalance(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps digits[0, keep) of a decimal digit string, rounding half away from zero on the first
// dropped digit; `integerDigits` grows when the carry adds a digit in front.
void roundDigits(std::string& digits, std::size_t& integerDigits, std::size_t keep) {
    if (keep >= digits.size()) return;
    const bool up = digits[keep] >= '5';
    std::fill(digits.begin() + static_cast<std::ptrdiff_t>(keep), digits.end(), '0');
    if (!up) return;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    ++integerDigits;
}

// Fixed point with one decimal as the game's original runtime writes a 32-bit float: the value
// is first taken to the 7 significant digits a float carries, then rounded half away from zero
// (so 0.95f, stored as 0.9499999881, is written 1.0, and 1.25f is written 1.3).
std::string fixedOneDecimal(float value) {
    // %f writes the exact value of a double; a float has at most 149 fraction digits.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%.149f", std::fabs(static_cast<double>(value)));
    const std::string_view exact(buffer);
    const std::size_t point = exact.find('.');
    std::string digits = std::string(exact.substr(0, point)) + std::string(exact.substr(point + 1));
    std::size_t integerDigits = point;

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0.0";
    roundDigits(digits, integerDigits, first + 7);
    roundDigits(digits, integerDigits, integerDigits + 1);

    std::string whole = digits.substr(0, integerDigits);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    const char tenth = digits[integerDigits];
    const bool zero = whole == "0" && tenth == '0';
    return (std::signbit(value) && !zero ? "-" : "") + whole + "." + tenth;
}

}  // namespace

std::string CoinWallet::Encrypt(std::string_view plainText) {
    // Zero bytes up to whole blocks; a text that fills whole blocks gets no extra one.
    crypto::Bytes plain(plainText.begin(), plainText.end());
    plain.resize((plain.size() + crypto::kAesBlockSize - 1) / crypto::kAesBlockSize *
                 crypto::kAesBlockSize);
    const crypto::Bytes key = platform::coinKey();
    const std::string iv = initialisationVector();
    return crypto::base64Encode(crypto::aes256CbcEncrypt(key, crypto::asBytes(iv), plain));
}

std::string CoinWallet::Decrypt(std::string_view encryptedText) {
    const auto cipher = crypto::base64Decode(encryptedText);
    if (!cipher) throw std::runtime_error("coin text is not Base64");
    if (cipher->size() % crypto::kAesBlockSize != 0)
        throw std::runtime_error("coin text is not whole cipher blocks");
    const crypto::Bytes key = platform::coinKey();
    const std::string iv = initialisationVector();
    std::string text = platform::validUtf8(
        crypto::asText(crypto::aes256CbcDecrypt(key, crypto::asBytes(iv), *cipher)));
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

namespace {

// The stored balance, or none with the reason it cannot be read.
std::optional<std::int32_t> storedBalance(std::string& reason) {
    auto& store = platform::KeyValueStore::current();
    try {
        const std::string stored = store.GetString(CoinWallet::kBalanceKey);
        if (stored.size() > kLongestStoredBalance)
            reason = "longer than any balance";
        else if (auto balance = parseBalance(CoinWallet::Decrypt(stored)))
            return *balance;
        else
            reason = "not a 32-bit decimal number";
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown failure";
    }
    return std::nullopt;
}

}  // namespace

std::int32_t CoinWallet::readBalance(bool warn) {
    if (!platform::KeyValueStore::current().HasKey(kBalanceKey)) return 0;
    std::string reason;
    if (auto balance = storedBalance(reason)) return *balance;
    if (warn)
        platform::Log::warning(std::string("Stored coin balance is unreadable (") + reason +
                               "); counting it as 0");
    return 0;
}

bool CoinWallet::hasReadableBalance() {
    std::string reason;
    return platform::KeyValueStore::current().HasKey(kBalanceKey) && storedBalance(reason);
}

bool CoinWallet::writeBalance(std::int64_t coins) {
    auto& store = platform::KeyValueStore::current();
    try {
        store.SetString(kBalanceKey, Encrypt(std::to_string(coins)));
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Cannot store the coin balance: ") + e.what());
        return false;
    }
    return !store.isUnsaved(kBalanceKey);
}

std::string CoinWallet::formatCoinText(
    std::int32_t coins, const std::function<std::string(std::string_view key)>& localize) {
    // In 32-bit float throughout, so amounts near a threshold land on the same side as they
    // always have (1000000032 is exactly one billion as a float and stays in millions).
    float x = static_cast<float>(coins);
    std::string_view unit;
    if (x > 1000000000.0f) {
        x /= 1000000000.0f;
        unit = "Mr";
    } else if (coins < 1000001) {
        x /= 1000.0f;
        unit = "B";
    } else {
        x /= 1000000.0f;
        unit = "Mn";
    }
    std::string text = fixedOneDecimal(x) + (localize ? localize(unit) : std::string(unit));
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace match
