// The window's first size fits the screen's usable area with its shape kept.
#include "frontend/WindowFit.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::fitWindow;
using platform::sdl::WindowSize;

TEST(WindowFit, ASizeThatDoesNotFitIsShrunkKeepingItsShape) {
    struct Case {
        WindowSize wanted, usable, fitted;
    };
    const Case cases[] = {
        // 1080 x 1920 on a 1920 x 1200 screen once opened 360 px past its top and bottom.
        {{1080, 1920}, {1920, 1200}, {641, 1140}},
        {{540, 960}, {1920, 1200}, {540, 960}},     // fits: unchanged
        {{540, 960}, {1366, 768}, {398, 708}},      // the default on a short screen
        {{3000, 1000}, {1920, 1200}, {1920, 640}},  // too wide: the width decides
        {{8192, 8192}, {0, 0}, {8192, 8192}},       // no screen known: as asked
        {{540, 960}, {0, 0}, {540, 960}},
    };
    for (const Case& c : cases) {
        const WindowSize got = fitWindow(c.wanted, c.usable);
        EXPECT_EQ(got, c.fitted) << c.wanted.w << "x" << c.wanted.h << " on " << c.usable.w << "x"
                                 << c.usable.h << ": " << got.w << "x" << got.h;
        EXPECT_LE(got.h, c.usable.h > 0 ? c.usable.h - platform::sdl::kWindowFrame : 8192);
        // The shape within a pixel of rounding.
        EXPECT_NEAR(static_cast<double>(got.w) / got.h,
                    static_cast<double>(c.wanted.w) / c.wanted.h, 1.0 / got.h + 1e-9);
    }
}

}  // namespace
