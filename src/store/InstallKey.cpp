#include "store/InstallKey.h"

#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/SafeFile.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::string_view kHeading = "ludo install key v1\n";

std::optional<crypto::Bytes> parseKey(const std::string& text) {
    if (!text.starts_with(kHeading)) return std::nullopt;
    std::string_view rest = std::string_view(text).substr(kHeading.size());
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r'))
        rest.remove_suffix(1);
    auto key = crypto::base64Decode(rest);
    if (!key || key->size() != kKeyBytes) return std::nullopt;
    return key;
}

std::optional<crypto::Bytes> readKey(const fs::path& file) {
    // Only a regular file is read: a named pipe there must not hold up the worker.
    if (!writeRefusal(file).empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > 1024) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseKey(text);
}

crypto::Bytes randomKey() {
    crypto::Bytes key(kKeyBytes);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        Log::error("Install key: no random bytes from the system");
    return key;
}

// Writes `text` to a private file and links it in at `file` only when nothing is there yet, so
// that two runs starting together agree on one key.
bool createOnly(const fs::path& file, const std::string& text) {
    std::string error;
    auto made = SafeFile::create(file, error);
    return made && made->write(text) && made->commitIfMissing(error);
}

crypto::Bytes loadOrMake(const fs::path& folder) {
    const fs::path file = folder / kInstallKeyFileName;
    if (auto key = readKey(file)) return *key;
    const std::string refusal = writeRefusal(file);
    std::error_code ec;
    const bool present = fs::exists(fs::symlink_status(file, ec));
    if (!refusal.empty()) {
        Log::warning("Install key " + file.string() + " cannot be used (" + refusal +
                     "); records sealed this run count for this run alone");
        return randomKey();
    }
    const crypto::Bytes key = randomKey();
    const std::string text = std::string(kHeading) + crypto::base64Encode(key) + "\n";
    if (!present && createOnly(file, text)) return key;
    // Another run made it first, or what is there is no key: the file there wins when it reads.
    if (auto kept = readKey(file)) return *kept;
    std::string error;
    if (present) {
        Log::warning("Install key " + file.string() +
                     " is not a key; a fresh one replaces it, so earlier records restore nothing");
        if (writeFileSafely(file, text, error)) return key;
    }
    Log::warning("Install key " + file.string() + " cannot be written (" +
                 (error.empty() ? std::string(std::strerror(errno)) : error) +
                 "); records sealed this run count for this run alone");
    return key;
}

}  // namespace

crypto::Bytes installKey(const fs::path& folder) {
    static std::mutex mutex;
    static std::map<fs::path, crypto::Bytes> keys;
    std::lock_guard lock(mutex);
    const fs::path where = fs::absolute(folder);
    auto it = keys.find(where);
    if (it == keys.end()) it = keys.emplace(where, loadOrMake(where)).first;
    return it->second;
}

}  // namespace platform
