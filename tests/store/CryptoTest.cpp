#include "store/Crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace platform::crypto;

Bytes fromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

struct Pbkdf2Case {
    std::string password;
    std::string salt;
    int iterations;
    std::string keyHex;
};

TEST(Crypto, Pbkdf2HmacSha1MatchesThePublishedVectors) {
    // RFC 6070.
    const Pbkdf2Case cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        const Bytes want = fromHex(c.keyHex);
        EXPECT_EQ(pbkdf2HmacSha1(asBytes(c.password), asBytes(c.salt), c.iterations, want.size()),
                  want)
            << c.password << " / " << c.iterations;
    }
    EXPECT_THROW(pbkdf2HmacSha1(asBytes("p"), asBytes("saltsalt"), 0, 32), std::invalid_argument);
}

TEST(Crypto, Aes256CbcMatchesTheNistVectorAndRoundTripsWithoutPadding) {
    // NIST SP 800-38A, F.2.5 (first two blocks).
    const Bytes key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cipher =
        fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");

    EXPECT_EQ(aes256CbcEncrypt(key, iv, plain), cipher);
    EXPECT_EQ(aes256CbcDecrypt(key, iv, cipher), plain);
    // No padding block is added or expected, and nothing is stripped.
    EXPECT_EQ(aes256CbcEncrypt(key, iv, Bytes(16, 0)).size(), 16u);
    EXPECT_EQ(aes256CbcDecrypt(key, iv, aes256CbcEncrypt(key, iv, Bytes(16, 0))), Bytes(16, 0));
    EXPECT_TRUE(aes256CbcEncrypt(key, iv, Bytes{}).empty());
}

TEST(Crypto, AesRejectsWrongSizesInsteadOfPaddingOrTruncating) {
    const Bytes key(32, 1), iv(16, 2);
    EXPECT_THROW(aes256CbcEncrypt(key, iv, Bytes(15, 0)), std::invalid_argument);
    EXPECT_THROW(aes256CbcDecrypt(key, iv, Bytes(17, 0)), std::invalid_argument);
    EXPECT_THROW(aes256CbcEncrypt(Bytes(16, 1), iv, Bytes(16, 0)), std::invalid_argument);
    EXPECT_THROW(aes256CbcDecrypt(key, Bytes(8, 2), Bytes(16, 0)), std::invalid_argument);
}

TEST(Crypto, Base64MatchesTheRfcVectorsBothWays) {
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
        const auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(asText(*decoded), plain);
    }
}

TEST(Crypto, Base64DecodeRejectsAnythingButCanonicalText) {
    const char* rejected[] = {
        "Zg",           // length not a multiple of 4
        "Zg=",          // padding cut short
        "Zm9vY",        // one symbol too many
        "Zm9v====",     // a block of padding only
        "Z===",         // too much padding
        "=Zm9",         // padding first
        "Zm=v",         // padding inside
        "Zg==Zm9v",     // padding before the end
        "Zh==",         // bits under the padding not zero
        "Zm9=",         // bits under the padding not zero
        "Zm9v\n",       // line break
        " Zm9v",        // space
        "Zm9v Zm9v",    // space inside
        "Zm-_",         // URL-safe alphabet
        "Zm9\xC3\xA7",  // non-ASCII
    };
    for (const char* text : rejected)
        EXPECT_FALSE(base64Decode(text).has_value()) << text;
    EXPECT_FALSE(base64Decode(std::string("Zm\0v", 4)).has_value());
}

TEST(Crypto, Base64RoundTripsEveryLengthAndByteValue) {
    std::mt19937 random(20240601);
    for (std::size_t length = 0; length < 70; ++length) {
        Bytes bytes(length);
        for (auto& b : bytes)
            b = static_cast<unsigned char>(random());
        const std::string text = base64Encode(bytes);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(base64Decode(text), bytes) << text;
    }
}

}  // namespace
