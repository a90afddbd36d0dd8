// The frame grid the headless runner keeps time on: the waits and tweens of a match resolved
// on it (the engine's agreement is checked beside the engine's tests).
#include <gtest/gtest.h>

#include <random>

#include "core/Timing.h"

namespace {

using core::FrameGrid;
using core::MatchTime;

// Every wait a match makes lasts a fixed number of frames wherever it starts below the bound.
TEST(FrameGrid, WaitsLastTheSameFramesWhereverTheyStart) {
    struct Case {
        double seconds;
        std::int64_t frames;
    };
    const Case cases[] = {
        {0.2, 12},
        {0.18, 11},
        {0.15, 9},
        {0.4, 24},
        {0.3, 18},
        {1.0, 60},
        {1.0 / static_cast<double>(1.4f), 43},
        {1.0 / static_cast<double>(1.8f), 34},
    };
    const std::int64_t starts[] = {0,
                                   1,
                                   7,
                                   59,
                                   1000003,
                                   123456789,
                                   (std::int64_t{1} << 31) - 1,
                                   MatchTime::kSteadyWaits / 2,
                                   MatchTime::kSteadyWaits - 1};
    std::mt19937_64 random(36);
    for (const Case& c : cases) {
        for (std::int64_t f : starts)
            EXPECT_EQ(FrameGrid::afterWait(f, c.seconds) - f, c.frames)
                << c.seconds << " s from frame " << f;
        for (int i = 0; i < 20000; ++i) {
            const auto f = static_cast<std::int64_t>(random() % MatchTime::kSteadyWaits);
            ASSERT_EQ(FrameGrid::afterWait(f, c.seconds) - f, c.frames)
                << c.seconds << " s from frame " << f;
        }
    }
}

// Tweens have no tolerance: some of 0.5 s end on their 30th frame, some a frame late.
TEST(FrameGrid, ATweenEndsOneFrameLateWhereTheRoundingFallsShort) {
    int onTime = 0, late = 0;
    for (std::int64_t f = 0; f < 5000; ++f) {
        const std::int64_t frames = FrameGrid::afterTween(f, 0.5) - f;
        ASSERT_TRUE(frames == 30 || frames == 31) << f;
        (frames == 30 ? onTime : late)++;
    }
    EXPECT_GT(onTime, 0);
    EXPECT_GT(late, 0);
}

// Below the bound the summed waits give the frame the span-by-span resolution gives.
TEST(MatchTime, SummedWaitsResolveAsEverySpanOneByOne) {
    MatchTime t;
    for (int i = 0; i < 300; ++i) {
        t.wait(i % 3 == 0 ? 0.18 : 0.4);
        if (i % 7 == 0) t.tween(0.06 * (i % 11) + 0.5);
    }
    t.wait(0.2);
    for (std::int64_t start : {std::int64_t{0}, std::int64_t{5}, std::int64_t{99999},
                               std::int64_t{1} << 33, MatchTime::kSteadyWaits / 2 - 1}) {
        std::int64_t f = start;
        for (const auto& s : t.spans())
            f = s.kind == MatchTime::Kind::Wait ? FrameGrid::afterWait(f, s.seconds)
                                                : FrameGrid::afterTween(f, s.seconds);
        EXPECT_EQ(t.endFrame(start), f) << start;
    }
}

// A walk's steps timed at once count and end as the same waits made one by one, spans kept or
// not.
TEST(MatchTime, AWalksStepsTimedAtOnceAreTheStepsOneByOne) {
    const core::FixedWait step = core::FixedWait::of(0.18);
    for (const bool keep : {true, false}) {
        MatchTime once, each;
        once.keepSpans(keep);
        each.keepSpans(keep);
        for (const int n : {0, 1, 6, 13, 2}) {
            once.wait(step, n);
            for (int i = 0; i < n; ++i)
                each.wait(step);
            once.tween(0.5);
            each.tween(0.5);
        }
        once.wait(step, 3);
        for (int i = 0; i < 3; ++i)
            each.wait(step);
        EXPECT_EQ(once.events(), each.events());
        EXPECT_EQ(once.spans().size(), each.spans().size());
        for (const std::int64_t start : {std::int64_t{0}, std::int64_t{41}, std::int64_t{1} << 30})
            EXPECT_EQ(once.endFrame(start), each.endFrame(start)) << start;
    }
}

// A captured piece's walk back lasts its steps added one by one, to the last bit: a product
// would round differently and move tweens by a frame.
TEST(Timing, AWalkBackLastsItsStepsAddedOneByOne) {
    for (int squares = 0; squares <= 80; ++squares) {
        double sum = 0.0;
        for (int i = 0; i < squares; ++i)
            sum = sum + core::kWalkBackStep;
        EXPECT_EQ(core::walkBackSeconds(squares), sum) << squares;
    }
}

}  // namespace
