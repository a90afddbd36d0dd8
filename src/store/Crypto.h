#pragma once
// Thin wrappers over OpenSSL's libcrypto for the few primitives the game needs.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

using Bytes = std::vector<unsigned char>;
using ByteView = std::span<const unsigned char>;

inline ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}
inline std::string asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr std::size_t kAesBlockSize = 16;
constexpr std::size_t kAes256KeySize = 32;

// PBKDF2 (RFC 2898) with HMAC-SHA1. Throws std::invalid_argument for iterations < 1.
Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

constexpr std::size_t kSha256Size = 32;

// HMAC (RFC 2104) with SHA-256.
Bytes hmacSha256(ByteView key, ByteView data);

// AES-256-CBC with the library's padding off: the input must be whole 16-byte blocks (the caller
// pads). Throws std::invalid_argument for a key that is not 32 bytes, an initialisation vector
// that is not 16 bytes or an input that is not whole blocks; std::runtime_error when the library
// fails.
Bytes aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
Bytes aes256CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

// Standard Base64 with '=' padding and no line breaks.
std::string base64Encode(ByteView bytes);
// Strict inverse of base64Encode: nullopt for any character outside the alphabet (whitespace
// included), a length that is not a multiple of 4, misplaced '=' or non-zero bits in the padding.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace platform::crypto
