// The PNG writer: a well-formed file that another decoder reads back pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/TempFolder.h"
#include "platform/sdl/Png.h"

namespace {

using namespace platform::sdl;

// Puts four bytes together with the first as the most significant, the byte order PNG uses for
// chunk lengths, CRCs and image sizes. Nothing checks the range, so the caller must know that at +
// 3 is inside b.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Flat areas, a gradient and noise: runs, the up filter and literals all get used.
std::vector<std::uint32_t> testImage(int w, int h) {
    // Pixels are packed as 0xAARRGGBB, row after row from the top.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    // The seed is fixed, so calls with the same size give identical pixels and a failure can be
    // repeated.
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            if (x < w / 3) {
                p = 0xFF1E88E5;
            } else if (x < 2 * w / 3) {
                // Only green changes, and only from row to row: with h = 21, row 0 gives 0 and row
                // 20 gives 20 * 255 / 21 = 242.
                p = 0xFF000000u | static_cast<std::uint32_t>(y * 255 / h) << 8;
            } else {
                seed = seed * 1664525u + 1013904223u;
                // The whole word is noise, alpha included, so these pixels also test partly
                // transparent colours.
                p = seed;
            }
            px[static_cast<std::size_t>(y * w + x)] = p;
        }
    return px;
}

TEST(Png, ChunksAreWellFormed) {
    const int w = 37, h = 21;
    const auto png = encodePng(w, h, testImage(w, h));
    // The least a file can hold: the 8-byte signature, IHDR with 13 data bytes plus 12 of framing,
    // then the 12 framing bytes of IDAT and of IEND.
    ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    std::vector<std::string> types;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t len = be32(png, at);
        // Stops the test before a wrong length could send the reads below past the end.
        ASSERT_LE(at + 12 + len, png.size());
        types.emplace_back(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes
        // starting at at + 4.
        const std::uint32_t crc = crc32({png.data() + at + 4, len + 4});
        EXPECT_EQ(crc, be32(png, at + 8 + len)) << types.back();
        if (types.back() == "IHDR") {
            EXPECT_EQ(be32(png, at + 8), static_cast<std::uint32_t>(w));
            EXPECT_EQ(be32(png, at + 12), static_cast<std::uint32_t>(h));
            EXPECT_EQ(png[at + 16], 8);  // bits per channel
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        }
        at += 12 + len;
    }
    // The chunks must end exactly at the file's end, with no bytes left over.
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // A flat picture shrinks far below its raw size.
    const std::vector<std::uint32_t> flat(200 * 200, 0xFF43A047);
    EXPECT_LT(encodePng(200, 200, flat).size(), 200u * 200 * 4 / 20);
    EXPECT_TRUE(encodePng(0, 5, {}).empty());
}

TEST(Png, ImageMagickReadsBackTheSamePixels) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    testing_support::TempFolder dir;
    const int w = 64, h = 40;
    const auto px = testImage(w, h);
    const auto file = dir.path() / "t.png";
    ASSERT_TRUE(writePng(file, w, h, px));
    const auto raw = dir.path() / "t.rgba";
    const std::string cmd = "convert '" + file.string() + "' -depth 8 rgba:'" + raw.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(raw, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), px.size() * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint32_t p = px[i];
        ASSERT_EQ(bytes[i * 4 + 0], (p >> 16) & 0xFF) << i;
        ASSERT_EQ(bytes[i * 4 + 1], (p >> 8) & 0xFF) << i;
        ASSERT_EQ(bytes[i * 4 + 2], p & 0xFF) << i;
        ASSERT_EQ(bytes[i * 4 + 3], p >> 24) << i;
    }
}

}  // namespace
