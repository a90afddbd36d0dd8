#pragma once
// The window's first size: the one asked for (or the default), shrunk to the screen's usable
// area with its shape kept, so that no part of it opens off screen.

namespace platform::sdl {

struct WindowSize {
    int w = 0, h = 0;
    bool operator==(const WindowSize&) const = default;
};

// The largest window asked for on the command line; also the bound where no screen is known.
inline constexpr int kLargestWindowSide = 8192;
// What a window's frame and title bar take of the usable height.
inline constexpr int kWindowFrame = 60;

// `wanted` shrunk, keeping its aspect, to fit `usable` less the frame; unchanged when it fits or
// when `usable` is unknown (zero), but never past kLargestWindowSide.
WindowSize fitWindow(WindowSize wanted, WindowSize usable);

}  // namespace platform::sdl
