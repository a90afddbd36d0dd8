// The frame grid the headless runner keeps time on: waits and tweens end on the frames the
// engine ends them on.
#include <gtest/gtest.h>

#include <random>

#include "core/Timing.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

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

// The engine itself agrees: a routine that waits and then waits for a tween resumes on the
// frames the grid names, stepping at 60 Hz.
struct Owner : platform::Behaviour {};

platform::Routine waitThenTween(platform::Engine& engine, platform::Element& e,
                                std::int64_t& afterWait, std::int64_t& afterTween) {
    co_await platform::waitSeconds(0.18);
    afterWait = engine.frame();
    auto t = platform::tween::move(e, {10, 0}, 0.5);
    co_await platform::waitFor(t);
    afterTween = engine.frame();
}

TEST(FrameGrid, TheEngineEndsWaitsAndTweensOnTheGridsFrames) {
    for (std::int64_t lead : {0, 1, 13, 777}) {
        platform::Engine engine;
        Owner& owner = engine.root().addChild().addBehaviour<Owner>();
        platform::Element& e = engine.root().addChild("moved");
        engine.advance(static_cast<double>(lead) * FrameGrid::kFrame);
        ASSERT_EQ(engine.frame(), lead);
        std::int64_t afterWait = -1, afterTween = -1;
        owner.StartCoroutine(waitThenTween(engine, e, afterWait, afterTween));
        engine.advance(3.0);
        EXPECT_EQ(afterWait, FrameGrid::afterWait(lead, 0.18));
        EXPECT_EQ(afterTween, FrameGrid::afterTween(afterWait, 0.5));
    }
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

}  // namespace
