#pragma once
// Image files for screenshots and the icon, written a band of rows at a time so that no copy of
// the whole picture is ever held: PNG (RGBA rows, per-row filters, deflate with fixed codes and
// runs: flat pictures shrink well, no zlib needed) or 24-bit BMP.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::sdl {

// Takes an image's rows top to bottom, as 0xAARRGGBB pixels, in bands of any height.
class ImageWriter {
  public:
    virtual ~ImageWriter() = default;
    // `argb` holds whole rows of the image's width; false once anything failed.
    virtual bool rows(std::span<const std::uint32_t> argb) = 0;
    // Writes what is left; true when the whole image was written.
    virtual bool finish() = 0;
};

// A PNG of `width` x `height` onto `out` (a file's bytes, or memory for the tests).
class PngWriter : public ImageWriter {
  public:
    using Sink = std::function<bool(std::span<const std::uint8_t>)>;
    PngWriter(int width, int height, Sink out);
    bool rows(std::span<const std::uint32_t> argb) override;
    bool finish() override;

  private:
    void filterRow(const std::uint32_t* argb);
    void compress(std::span<const std::uint8_t> data);
    bool flushChunk(bool last);
    void bits(std::uint32_t value, int count);
    void code(std::uint32_t value, int count);
    void literal(int symbol);

    int width_, height_, done_ = 0;
    Sink out_;
    bool ok_ = true;
    std::vector<std::uint8_t> row_, previous_, filtered_, candidate_[3];
    std::vector<std::uint8_t> pending_;  // compressed bytes not yet in a chunk
    std::uint32_t acc_ = 0;
    int used_ = 0;
    bool started_ = false;
    int last_ = -1;  // the byte before the next one to compress, for runs across rows
    std::uint32_t adlerA_ = 1, adlerB_ = 0;
};

// The writer for `file`: BMP when the name ends in .bmp, otherwise PNG, written through a
// private file renamed over `file` at finish() (platform/SafeFile.h). Null, with the reason in
// `error`, when `file` is refused (a device, a named pipe, a link, a folder) or no file can be
// made beside it.
std::unique_ptr<ImageWriter> openImageFile(const std::filesystem::path& file, int width, int height,
                                           std::string* error = nullptr);

// The whole image at once: `argb` holds width * height pixels.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint32_t> argb);
bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace platform::sdl
