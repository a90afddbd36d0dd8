#include "frontend/Png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/SafeFile.h"

namespace platform::sdl {

namespace {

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

constexpr int kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Compressed bytes gather up to this size before they go out as one IDAT chunk.
constexpr std::size_t kChunkBytes = 64 * 1024;

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(static_cast<std::uint8_t>(x >> s));
}

bool chunk(const PngWriter::Sink& out, const char type[5], std::span<const std::uint8_t> body) {
    std::vector<std::uint8_t> c;
    c.reserve(body.size() + 12);
    put32(c, static_cast<std::uint32_t>(body.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), body.begin(), body.end());
    put32(c, crc32({c.data() + 4, c.size() - 4}));
    return out(c);
}

// A 24-bit BMP stored top row first (a negative height), written as the rows come.
class BmpWriter : public ImageWriter {
  public:
    BmpWriter(int width, int height, PngWriter::Sink out)
        : width_(width), height_(height), out_(std::move(out)) {
        const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
        const std::uint32_t data = stride * static_cast<std::uint32_t>(height);
        std::vector<std::uint8_t> h;
        auto le = [&h](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                h.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        h.push_back('B');
        h.push_back('M');
        le(54 + data, 4);
        le(0, 4);
        le(54, 4);
        le(40, 4);
        le(static_cast<std::uint32_t>(width), 4);
        le(static_cast<std::uint32_t>(-height), 4);
        le(1, 2);
        le(24, 2);
        le(0, 4);  // no compression
        le(data, 4);
        le(2835, 4);  // 72 dpi
        le(2835, 4);
        le(0, 4);
        le(0, 4);
        ok_ = width > 0 && height > 0 && out_(h);
        row_.resize(stride, 0);
    }
    bool rows(std::span<const std::uint32_t> argb) override {
        const auto w = static_cast<std::size_t>(width_);
        for (std::size_t at = 0; ok_ && at + w <= argb.size() && done_ < height_; at += w) {
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t p = argb[at + x];
                row_[x * 3 + 0] = static_cast<std::uint8_t>(p);
                row_[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
                row_[x * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
            }
            ok_ = out_(row_);
            ++done_;
        }
        return ok_;
    }
    bool finish() override { return ok_ && done_ == height_; }

  private:
    int width_, height_, done_ = 0;
    PngWriter::Sink out_;
    std::vector<std::uint8_t> row_;
    bool ok_ = false;
};

// A file and the writer of its format, written beside the path and renamed over it when the
// image is finished (see SafeFile).
class ImageFile : public ImageWriter {
  public:
    ImageFile(const std::filesystem::path& file, bool bmp, int width, int height)
        : file_(SafeFile::create(file, error_)) {
        if (!file_) return;
        auto sink = [this](std::span<const std::uint8_t> bytes) { return file_->write(bytes); };
        if (bmp)
            format_ = std::make_unique<BmpWriter>(width, height, sink);
        else
            format_ = std::make_unique<PngWriter>(width, height, sink);
    }
    bool opened() const { return format_ != nullptr; }
    const std::string& error() const { return error_; }
    bool rows(std::span<const std::uint32_t> argb) override { return format_->rows(argb); }
    bool finish() override {
        const bool ok = format_->finish();
        return file_->commit(error_) && ok;
    }

  private:
    std::string error_;
    std::unique_ptr<SafeFile> file_;
    std::unique_ptr<ImageWriter> format_;
};

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

PngWriter::PngWriter(int width, int height, Sink out)
    : width_(width), height_(height), out_(std::move(out)) {
    ok_ = width > 0 && height > 0;
    if (!ok_) return;
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
    ok_ = out_(signature) && chunk(out_, "IHDR", header);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    row_.resize(stride);
    previous_.resize(stride);
    filtered_.resize(stride + 1);
    pending_ = {0x78, 0x01};
}

void PngWriter::bits(std::uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
        acc_ |= ((value >> i) & 1u) << used_;
        if (++used_ == 8) {
            pending_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ = 0;
            used_ = 0;
        }
    }
}

void PngWriter::code(std::uint32_t value, int count) {  // Huffman codes: most significant first
    for (int i = count - 1; i >= 0; --i)
        bits((value >> i) & 1u, 1);
}

// The fixed literal/length code of deflate.
void PngWriter::literal(int symbol) {
    if (symbol < 144)
        code(0x30u + static_cast<std::uint32_t>(symbol), 8);
    else if (symbol < 256)
        code(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        code(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

void PngWriter::compress(std::span<const std::uint8_t> data) {
    if (!started_) {
        bits(1, 1);  // the one and final block
        bits(1, 2);  // fixed codes
        started_ = true;
    }
    for (std::uint8_t byte : data) {
        adlerA_ = (adlerA_ + byte) % 65521u;
        adlerB_ = (adlerB_ + adlerA_) % 65521u;
    }
    std::size_t i = 0;
    while (i < data.size()) {
        // A run repeats the byte before it (distance 1), which may be the last of the row above.
        const int before = i > 0 ? data[i - 1] : last_;
        std::size_t run = 0;
        while (before >= 0 && i + run < data.size() && run < 258 && data[i + run] == before)
            ++run;
        if (run >= 3) {
            int s = 28;
            while (kLenBase[s] > static_cast<int>(run))
                --s;
            literal(257 + s);
            bits(static_cast<std::uint32_t>(static_cast<int>(run) - kLenBase[s]), kLenExtra[s]);
            code(0, 5);  // distance code 0: distance 1
            i += run;
            continue;
        }
        literal(data[i]);
        ++i;
    }
    if (!data.empty()) last_ = data.back();
}

void PngWriter::filterRow(const std::uint32_t* argb) {
    const std::size_t stride = row_.size();
    for (std::size_t x = 0; x < stride / 4; ++x) {
        const std::uint32_t p = argb[x];
        row_[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        row_[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        row_[x * 4 + 2] = static_cast<std::uint8_t>(p);
        row_[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    // Each row takes the filter (none, left, up) with the smallest sum, as encoders usually do.
    long best = -1;
    int bestType = 0;
    for (int type = 0; type < 3; ++type) {
        auto& c = candidate_[type];
        c.resize(stride);
        long sum = 0;
        for (std::size_t x = 0; x < stride; ++x) {
            std::uint8_t pred = 0;
            if (type == 1 && x >= 4) pred = row_[x - 4];
            if (type == 2 && done_ > 0) pred = previous_[x];
            c[x] = static_cast<std::uint8_t>(row_[x] - pred);
            sum += std::abs(static_cast<int>(static_cast<std::int8_t>(c[x])));
        }
        if (best < 0 || sum < best) {
            best = sum;
            bestType = type;
        }
    }
    filtered_[0] = static_cast<std::uint8_t>(bestType);
    std::copy(candidate_[bestType].begin(), candidate_[bestType].end(), filtered_.begin() + 1);
    std::swap(row_, previous_);
}

bool PngWriter::flushChunk(bool last) {
    if (!ok_ || pending_.empty() || (!last && pending_.size() < kChunkBytes)) return ok_;
    ok_ = chunk(out_, "IDAT", pending_);
    pending_.clear();
    return ok_;
}

bool PngWriter::rows(std::span<const std::uint32_t> argb) {
    const auto w = static_cast<std::size_t>(width_);
    for (std::size_t at = 0; ok_ && at + w <= argb.size() && done_ < height_; at += w) {
        filterRow(argb.data() + at);
        compress(filtered_);
        ++done_;
        flushChunk(false);
    }
    return ok_;
}

bool PngWriter::finish() {
    if (!ok_ || done_ != height_) return false;
    literal(256);  // end of block
    if (used_ > 0) bits(0, 8 - used_);
    put32(pending_, adlerB_ << 16 | adlerA_);
    return flushChunk(true) && chunk(out_, "IEND", {});
}

std::unique_ptr<ImageWriter> openImageFile(const std::filesystem::path& file, int width, int height,
                                           std::string* error) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto f = std::make_unique<ImageFile>(file, ext == ".bmp", width, height);
    if (error != nullptr) *error = f->error();
    if (!f->opened()) return nullptr;
    return f;
}

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint32_t> argb) {
    if (argb.size() < static_cast<std::size_t>(std::max(width, 0)) *
                          static_cast<std::size_t>(std::max(height, 0)))
        return {};
    std::vector<std::uint8_t> png;
    PngWriter w(width, height, [&png](std::span<const std::uint8_t> bytes) {
        png.insert(png.end(), bytes.begin(), bytes.end());
        return true;
    });
    if (!w.rows(argb) || !w.finish()) return {};
    return png;
}

bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb) {
    if (argb.size() < static_cast<std::size_t>(std::max(width, 0)) *
                          static_cast<std::size_t>(std::max(height, 0)))
        return false;
    ImageFile f(file, false, width, height);
    return f.opened() && f.rows(argb) && f.finish();
}

}  // namespace platform::sdl
