#pragma once
// A PNG writer for screenshots and the icon: RGBA rows, per-row filters, deflate with fixed codes
// and runs (flat pictures shrink well; no zlib needed).
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform::sdl {

// `argb` holds width * height pixels as 0xAARRGGBB, rows top to bottom.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint32_t> argb);
bool writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace platform::sdl
