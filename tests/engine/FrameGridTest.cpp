// The engine ends waits and tweens on the frames the match core's frame grid names, so a match
// timed on the grid headless takes the time the scene takes.
#include <gtest/gtest.h>

#include "core/Timing.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace {

using core::FrameGrid;

// A routine that waits and then waits for a tween resumes on the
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

}  // namespace
