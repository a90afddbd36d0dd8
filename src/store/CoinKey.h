#pragma once
// The key every protected record of the player's coins is sealed with, derived from the build
// settings "coin.password" and "coin.salt" (PBKDF2-HMAC-SHA1, 1000 iterations, 32 bytes): the
// balance's AES key, and through it the keys of other records (the local leaderboard's).
#include <string_view>

#include "store/Crypto.h"

namespace platform {

// The balance's AES-256 key. Slow the first time and whenever the key material changes.
crypto::Bytes coinKey();
// A key of its own for one kind of record, bound to `purpose`, so that a value sealed for one
// use is never valid for another.
crypto::Bytes coinRecordKey(std::string_view purpose);

}  // namespace platform
