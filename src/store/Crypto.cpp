#include "store/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <climits>
#include <memory>
#include <stdexcept>

namespace platform::crypto {
namespace {

[[noreturn]] void libraryFailure(const char* what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = std::string(what) + " failed";
    if (code != 0) {
        char detail[256];
        ERR_error_string_n(code, detail, sizeof detail);
        message += ": ";
        message += detail;
    }
    throw std::runtime_error(message);
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Bytes aes256Cbc(ByteView key, ByteView iv, ByteView input, bool encrypt) {
    if (key.size() != kAes256KeySize) throw std::invalid_argument("AES-256 key must be 32 bytes");
    if (iv.size() != kAesBlockSize) throw std::invalid_argument("AES IV must be 16 bytes");
    if (input.size() % kAesBlockSize != 0)
        throw std::invalid_argument("AES-CBC input must be whole 16-byte blocks");
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize)
        throw std::invalid_argument("AES-CBC input too large");

    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) libraryFailure("EVP_CIPHER_CTX_new");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1)
        libraryFailure("AES-256-CBC init");
    EVP_CIPHER_CTX_set_padding(context.get(), 0);

    Bytes output(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        libraryFailure("AES-256-CBC update");
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1)
        libraryFailure("AES-256-CBC final");
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> decodeTable() {
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr auto kDecode = decodeTable();

}  // namespace

Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX)
        throw std::invalid_argument("PBKDF2 input too large");
    Bytes key(length);
    // OpenSSL reads no bytes for an empty input but still wants a valid pointer.
    static const char kEmpty = 0;
    const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltBytes =
        salt.empty() ? reinterpret_cast<const unsigned char*>(&kEmpty) : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltBytes,
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.data()) != 1)
        libraryFailure("PBKDF2-HMAC-SHA1");
    return key;
}

Bytes hmacSha256(ByteView key, ByteView data) {
    if (key.size() > INT_MAX) throw std::invalid_argument("HMAC key too large");
    static const unsigned char kEmpty = 0;
    Bytes mac(kSha256Size);
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()),
             data.empty() ? &kEmpty : data.data(), data.size(), mac.data(), &length) == nullptr ||
        length != kSha256Size)
        libraryFailure("HMAC-SHA256");
    return mac;
}

Bytes aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return aes256Cbc(key, iv, plain, true);
}

Bytes aes256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    return aes256Cbc(key, iv, cipher, false);
}

std::string base64Encode(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned triple = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[(triple >> 18) & 63];
        text += kAlphabet[(triple >> 12) & 63];
        text += kAlphabet[(triple >> 6) & 63];
        text += kAlphabet[triple & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const unsigned triple = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0u);
        text += kAlphabet[(triple >> 18) & 63];
        text += kAlphabet[(triple >> 12) & 63];
        text += rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t symbols = last ? 4 - padding : 4;
        unsigned quad = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            unsigned value = 0;
            if (j < symbols) {
                const signed char decoded = kDecode[static_cast<unsigned char>(text[i + j])];
                if (decoded < 0) return std::nullopt;  // includes a '=' before the end
                value = static_cast<unsigned>(decoded);
            }
            quad = (quad << 6) | value;
        }
        // Bits the padding hides must be zero, so every byte string has one encoding only.
        if (symbols == 3 && (quad & 0xFF) != 0) return std::nullopt;
        if (symbols == 2 && (quad & 0xFFFF) != 0) return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(quad >> 16));
        if (symbols >= 3) bytes.push_back(static_cast<unsigned char>(quad >> 8));
        if (symbols == 4) bytes.push_back(static_cast<unsigned char>(quad));
    }
    return bytes;
}

}  // namespace platform::crypto
