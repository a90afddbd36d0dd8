#include "store/CoinKey.h"

#include <mutex>
#include <string>

#include "engine/Settings.h"

namespace platform {

crypto::Bytes coinKey() {
    constexpr int kIterations = 1000;
    static std::mutex mutex;
    static std::string password, salt;
    static crypto::Bytes key;
    std::string wantPassword = Settings::get("coin.password");
    std::string wantSalt = Settings::get("coin.salt");
    std::lock_guard lock(mutex);
    if (key.empty() || wantPassword != password || wantSalt != salt) {
        key = crypto::pbkdf2HmacSha1(crypto::asBytes(wantPassword), crypto::asBytes(wantSalt),
                                     kIterations, crypto::kAes256KeySize);
        password = std::move(wantPassword);
        salt = std::move(wantSalt);
    }
    return key;
}

crypto::Bytes coinRecordKey(std::string_view purpose) {
    return crypto::hmacSha256(coinKey(), crypto::asBytes(purpose));
}

}  // namespace platform
