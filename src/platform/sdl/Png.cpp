#include "platform/sdl/Png.h"

#include <array>
#include <cstdlib>
#include <fstream>

namespace platform::sdl {

namespace {

// Each entry is the CRC of one byte value worked out bit by bit, lowest bit first, so crc32() can
// take a whole byte per step. The table is built on the first call and then shared.
const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << used_;
            if (++used_ == 8) flush();
        }
    }
    void code(std::uint32_t value, int count) {  // Huffman codes go most significant bit first
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    void finish() {
        if (used_ > 0) flush();
    }

  private:
    void flush() {
        out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of deflate.
void literal(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.code(0x30u + static_cast<std::uint32_t>(symbol), 8);
    else if (symbol < 256)
        w.code(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        w.code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        w.code(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

constexpr int kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

void repeatPrevious(BitWriter& w, int length) {
    int i = 28;
    while (kLenBase[i] > length)
        --i;
    literal(w, 257 + i);
    w.bits(static_cast<std::uint32_t>(length - kLenBase[i]), kLenExtra[i]);
    w.code(0, 5);  // distance code 0: distance 1
}

std::vector<std::uint8_t> deflateRuns(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    BitWriter w(out);
    w.bits(1, 1);  // final block
    w.bits(1, 2);  // fixed codes
    std::size_t i = 0;
    while (i < data.size()) {
        if (i > 0) {
            std::size_t run = 0;
            while (i + run < data.size() && run < 258 && data[i + run] == data[i - 1])
                ++run;
            if (run >= 3) {
                repeatPrevious(w, static_cast<int>(run));
                i += run;
                continue;
            }
        }
        literal(w, data[i]);
        ++i;
    }
    literal(w, 256);
    w.finish();
    return out;
}

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(static_cast<std::uint8_t>(x >> s));
}

void chunk(std::vector<std::uint8_t>& png, const char type[5], std::span<const std::uint8_t> body) {
    put32(png, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32({png.data() + start, png.size() - start}));
}

}  // namespace

// Starts from all ones and inverts the result, as PNG requires; empty input gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint32_t> argb) {
    if (width <= 0 || height <= 0 ||
        argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < raw.size() / 4; ++i) {
        const std::uint32_t p = argb[i];
        raw[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        raw[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        raw[i * 4 + 2] = static_cast<std::uint8_t>(p);
        raw[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    // Each row takes the filter (none, left, up) with the smallest sum, as encoders usually do.
    std::vector<std::uint8_t> filtered;
    filtered.reserve((stride + 1) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> candidate[3];
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = raw.data() + stride * static_cast<std::size_t>(y);
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        long best = -1;
        int bestType = 0;
        for (int type = 0; type < 3; ++type) {
            auto& c = candidate[type];
            c.resize(stride);
            long sum = 0;
            for (std::size_t x = 0; x < stride; ++x) {
                std::uint8_t pred = 0;
                if (type == 1 && x >= 4) pred = row[x - 4];
                if (type == 2 && up != nullptr) pred = up[x];
                c[x] = static_cast<std::uint8_t>(row[x] - pred);
                sum += std::abs(static_cast<int>(static_cast<std::int8_t>(c[x])));
            }
            if (best < 0 || sum < best) {
                best = sum;
                bestType = type;
            }
        }
        filtered.push_back(static_cast<std::uint8_t>(bestType));
        filtered.insert(filtered.end(), candidate[bestType].begin(), candidate[bestType].end());
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    const auto deflated = deflateRuns(filtered);
    z.insert(z.end(), deflated.begin(), deflated.end());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : filtered) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    put32(z, b << 16 | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb) {
    const auto bytes = encodePng(width, height, argb);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace platform::sdl
