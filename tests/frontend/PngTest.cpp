// The image writers: well-formed files that other decoders read back pixel for pixel, however
// the rows arrive.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/TempFolder.h"
#include "frontend/Png.h"

namespace {

using namespace platform::sdl;

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Flat areas, a gradient and noise: runs, the up filter and literals all get used.
std::vector<std::uint32_t> testImage(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            if (x < w / 3) {
                p = 0xFF1E88E5;
            } else if (x < 2 * w / 3) {
                p = 0xFF000000u | static_cast<std::uint32_t>(y * 255 / h) << 8;
            } else {
                seed = seed * 1664525u + 1013904223u;
                p = seed;
            }
            px[static_cast<std::size_t>(y * w + x)] = p;
        }
    return px;
}

TEST(Png, ChunksAreWellFormed) {
    const int w = 37, h = 21;
    const auto png = encodePng(w, h, testImage(w, h));
    ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    std::vector<std::string> types;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t len = be32(png, at);
        ASSERT_LE(at + 12 + len, png.size());
        types.emplace_back(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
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
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // A flat picture shrinks far below its raw size.
    const std::vector<std::uint32_t> flat(200 * 200, 0xFF43A047);
    EXPECT_LT(encodePng(200, 200, flat).size(), 200u * 200 * 4 / 20);
    EXPECT_TRUE(encodePng(0, 5, {}).empty());
}

// Written in bands of uneven heights, big enough for several IDAT chunks and runs that cross
// rows, the file decodes to exactly the pixels given.
TEST(Png, ImageMagickReadsBackTheSamePixelsWrittenInBands) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    testing_support::TempFolder dir;
    for (const auto& [w, h, band] : {std::tuple{64, 40, 40}, std::tuple{301, 257, 7}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " in bands of " +
                     std::to_string(band));
        const auto px = testImage(w, h);
        const auto file = dir.path() / "t.png";
        auto out = openImageFile(file, w, h);
        ASSERT_NE(out, nullptr);
        for (int y = 0; y < h; y += band) {
            const auto rows = static_cast<std::size_t>(std::min(band, h - y) * w);
            ASSERT_TRUE(out->rows({px.data() + static_cast<std::size_t>(y * w), rows}));
        }
        ASSERT_TRUE(out->finish());
        const auto raw = dir.path() / "t.rgba";
        const std::string cmd =
            "convert '" + file.string() + "' -depth 8 rgba:'" + raw.string() + "'";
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
}

TEST(Png, AnImageMissingRowsIsNotFinished) {
    testing_support::TempFolder dir;
    const auto px = testImage(10, 10);
    auto out = openImageFile(dir.path() / "t.png", 10, 10);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->rows({px.data(), 50}));
    EXPECT_FALSE(out->finish());
    EXPECT_EQ(openImageFile(dir.path() / "missing" / "t.png", 10, 10), nullptr);
}

// A .bmp name gives a 24-bit BMP, top row first, that SDL reads back with the same colours.
TEST(Bmp, SdlReadsBackTheSamePixels) {
    testing_support::TempFolder dir;
    const int w = 33, h = 17;  // rows padded to four bytes
    const auto px = testImage(w, h);
    const auto file = dir.path() / "t.BMP";
    auto out = openImageFile(file, w, h);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->rows({px.data(), static_cast<std::size_t>(w * 10)}));
    ASSERT_TRUE(out->rows({px.data() + w * 10, static_cast<std::size_t>(w * (h - 10))}));
    ASSERT_TRUE(out->finish());
    SDL_Surface* loaded = SDL_LoadBMP(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            ASSERT_EQ(row[x] & 0xFFFFFF, px[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF)
                << x << "," << y;
        }
    SDL_FreeSurface(s);
}

}  // namespace
