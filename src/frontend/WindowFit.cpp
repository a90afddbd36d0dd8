#include "frontend/WindowFit.h"

#include <algorithm>

namespace platform::sdl {

WindowSize fitWindow(WindowSize wanted, WindowSize usable) {
    if (wanted.w <= 0 || wanted.h <= 0) return wanted;
    int roomW = kLargestWindowSide, roomH = kLargestWindowSide;
    if (usable.w > 0 && usable.h > kWindowFrame) {
        roomW = std::min(roomW, usable.w);
        roomH = std::min(roomH, usable.h - kWindowFrame);
    }
    if (wanted.w <= roomW && wanted.h <= roomH) return wanted;
    // The tighter side decides; 64-bit products keep the ratio exact for any sizes.
    const long long w = wanted.w, h = wanted.h;
    if (w * roomH > h * roomW) return {roomW, std::max(1, static_cast<int>(h * roomW / w))};
    return {std::max(1, static_cast<int>(w * roomH / h)), roomH};
}

}  // namespace platform::sdl
