#pragma once
// The player's coin balance: one encrypted text in the key-value store. Every reader and writer
// of the balance goes through here. Key material comes from the build settings "coin.password",
// "coin.salt" and "coin.iv"; balances stay readable only with the values that wrote them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace match {

class CoinWallet {
  public:
    static constexpr const char* kBalanceKey = "FZJTSG_QREAM";

    // Base64 of AES-256-CBC of the UTF-8 text, zero-padded to whole 16-byte blocks (no extra
    // block when the text already fills whole blocks).
    static std::string Encrypt(std::string_view plainText);
    // The inverse; every trailing NUL is removed and bytes that are not UTF-8 become U+FFFD.
    // Throws std::runtime_error for text that is not Base64 or not whole cipher blocks.
    static std::string Decrypt(std::string_view encryptedText);

    // The stored balance; 0 when there is none or it cannot be read (not Base64, not whole
    // blocks, not a decimal number, outside 32 bits). Never changes the stored value.
    // `warn`: one warning line for an unreadable value; readers that follow the match setup's
    // read (which warns) pass false, so one damaged value is reported once.
    static std::int32_t readBalance(bool warn = true);
    // Whether a balance is stored and reads as one (a salvaged store may keep a damaged text).
    static bool hasReadableBalance();
    // Stores `coins` as encrypted decimal text. Takes 64 bits because the leaderboard may hold
    // a score that does not fit 32 (it then reads back as 0). Returns false when the store
    // holds it back unsaved (it tries again at its next write).
    static bool writeBalance(std::int64_t coins);

    // The short form of an amount: thousands, millions or billions with one decimal and a comma,
    // followed by the localized unit ("B", "Mn" or "Mr" looked up through `localize`).
    static std::string formatCoinText(
        std::int32_t coins, const std::function<std::string(std::string_view key)>& localize);
};

}  // namespace match
