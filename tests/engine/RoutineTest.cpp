#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"

using namespace platform;

namespace {

struct Owner : Behaviour {};

// Lets a test see whether a routine's frame was destroyed: it holds the only strong reference.
struct FrameGuard {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::weak_ptr<int> watch() const { return token; }
};

class RoutineTest : public ::testing::Test {
  protected:
    Engine engine;  // 60 Hz grid
    Owner& a = engine.root().addChild("a").addBehaviour<Owner>();
    Owner& b = engine.root().addChild("b").addBehaviour<Owner>();
    std::vector<std::string> log;

    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine.frame()));
    }
};

Routine waitThenNote(double seconds, std::function<void()> note) {
    co_await waitSeconds(seconds);
    note();
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameReachingItsDueTime) {
    struct Case {
        double seconds;
        std::int64_t frame;
    };
    // Started between frames at time 0: frame k has time k/60.
    const Case cases[] = {{0.0, 1}, {1.0 / 60.0, 1}, {0.02, 2}, {0.5, 30}, {0.501, 31}, {1.0, 60}};
    for (const Case& c : cases) {
        Engine e;
        Owner& o = e.root().addChild().addBehaviour<Owner>();
        std::int64_t resumedAt = -1;
        o.StartCoroutine(waitThenNote(c.seconds, [&] { resumedAt = e.frame(); }));
        e.advance(1.5);
        EXPECT_EQ(resumedAt, c.frame) << "wait of " << c.seconds << " s";
    }
}

// A wait started inside frame F never resumes before F + 1, whatever kind it is.
TEST_F(RoutineTest, WaitsStartedInAFrameResumeInALaterFrame) {
    using Await = std::function<Routine(std::function<void()>)>;
    const std::pair<const char*, Await> kinds[] = {
        {"seconds(0)",
         [](std::function<void()> done) -> Routine {
             co_await waitSeconds(0.0);
             done();
         }},
        {"frame",
         [](std::function<void()> done) -> Routine {
             co_await waitFrame();
             done();
         }},
        {"until(true)",
         [](std::function<void()> done) -> Routine {
             co_await waitUntil([] { return true; });
             done();
         }},
    };
    for (auto& [name, make] : kinds) {
        Engine e;
        Owner& o = e.root().addChild().addBehaviour<Owner>();
        e.advance(0.1);  // frame 6
        std::int64_t startedIn = -1, resumedIn = -1;
        // Started from a routine resumed in frame 7, and from a frame callback in frame 7.
        auto starter = [&]() -> Routine {
            co_await waitSeconds(0.0);
            startedIn = e.frame();
            o.StartCoroutine(make([&] { resumedIn = e.frame(); }));
        };
        o.StartCoroutine(starter());
        e.advance(0.2);
        EXPECT_EQ(startedIn, 7) << name;
        EXPECT_EQ(resumedIn, 8) << name;

        std::int64_t fromCallbackIn = -1;
        int id = 0;
        id = e.addFrameCallback([&](double) {
            e.removeCallback(id);
            o.StartCoroutine(make([&] { fromCallbackIn = e.frame(); }));
        });
        const std::int64_t callbackFrame = e.frame() + 1;
        e.advance(0.2);
        EXPECT_EQ(fromCallbackIn, callbackFrame + 1) << name;
    }
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrame) {
    int tests = 0;
    std::int64_t resumedAt = -1;
    auto r = [&]() -> Routine {
        co_await waitUntil([&] {
            ++tests;
            return engine.frame() >= 5;
        });
        resumedAt = engine.frame();
    };
    a.StartCoroutine(r());
    EXPECT_EQ(tests, 0);  // not on the spot
    engine.advance(10.0 / 60.0);
    EXPECT_EQ(resumedAt, 5);
    EXPECT_EQ(tests, 5);  // frames 1 to 5, once each
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeByDueTimeThenByStartOrder) {
    a.StartCoroutine(waitThenNote(0.010, [&] { note("late-start 0.010"); }));
    b.StartCoroutine(waitThenNote(0.005, [&] { note("0.005"); }));
    a.StartCoroutine(waitThenNote(0.010, [&] { note("0.010 second"); }));
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"0.005@1", "late-start 0.010@1", "0.010 second@1"}));
}

TEST_F(RoutineTest, StoppingOneOrAllOfAnOwnerLeavesOtherOwnersRunning) {
    RoutineHandle a1 = a.StartCoroutine(waitThenNote(0.1, [&] { note("a1"); }));
    a.StartCoroutine(waitThenNote(0.1, [&] { note("a2"); }));
    a.StartCoroutine(waitThenNote(0.2, [&] { note("a3"); }));
    b.StartCoroutine(waitThenNote(0.1, [&] { note("b1"); }));
    b.StartCoroutine(waitThenNote(0.2, [&] { note("b2"); }));

    a.StopCoroutine(a1);
    EXPECT_FALSE(a1);  // the handle is cleared
    engine.advance(0.15);
    EXPECT_EQ(log, (std::vector<std::string>{"a2@6", "b1@6"}));

    a.StopAllCoroutines();
    EXPECT_EQ(a.runningRoutines(), 0u);
    EXPECT_EQ(b.runningRoutines(), 1u);
    engine.advance(0.2);
    EXPECT_EQ(log.back(), "b2@12");
    EXPECT_EQ(engine.routineCount(), 0u);
}

// Every kind of wait: the routine of a destroyed owner is released and never resumes.
TEST_F(RoutineTest, ARoutineOfADestroyedOwnerNeverResumes) {
    SkeletonData data{"d", {{"spin", 0.5}}};
    Element& target = engine.root().addChild("target");
    target.addSkeleton().setData(&data);
    using Await = std::function<Routine(FrameGuard, bool&)>;
    const std::pair<const char*, Await> kinds[] = {
        {"seconds",
         [](FrameGuard, bool& resumed) -> Routine {
             co_await waitSeconds(0.3);
             resumed = true;
         }},
        {"frame",
         [](FrameGuard, bool& resumed) -> Routine {
             co_await waitFrame();
             resumed = true;
         }},
        {"until",
         [](FrameGuard, bool& resumed) -> Routine {
             co_await waitUntil([] { return true; });
             resumed = true;
         }},
        {"tween",
         [&](FrameGuard, bool& resumed) -> Routine {
             co_await waitFor(tween::moveLocalX(target, 5.0f, 0.3));
             resumed = true;
         }},
        {"animation",
         [&](FrameGuard, bool& resumed) -> Routine {
             target.skeleton->play(0, "spin");
             co_await waitFor(*target.skeleton);
             resumed = true;
         }},
    };
    for (auto& [name, make] : kinds) {
        Element& holder = engine.root().addChild("holder");
        Owner& owner = holder.addBehaviour<Owner>();
        bool resumed = false;
        FrameGuard guard;
        auto watch = guard.watch();
        owner.StartCoroutine(make(std::move(guard), resumed));
        destroy(holder);
        EXPECT_TRUE(watch.expired()) << name << ": its frame is released at once";
        // Nor can a destroyed owner start new ones.
        bool ranNew = false;
        auto newOne = [&]() -> Routine {
            ranNew = true;
            co_return;
        };
        EXPECT_FALSE(owner.StartCoroutine(newOne()));
        EXPECT_FALSE(ranNew) << name;
        engine.advance(0.5);
        EXPECT_FALSE(resumed) << name;
    }
}

TEST_F(RoutineTest, ARoutineStoppingItselfRunsOnlyToItsNextWait) {
    RoutineHandle self;
    auto r = [&]() -> Routine {
        co_await waitSeconds(0.1);
        note("before stop");
        a.StopCoroutine(self);
        note("after stop");  // the current step still finishes
        co_await waitSeconds(0.1);
        note("never");
    };
    self = a.StartCoroutine(r());
    RoutineHandle copy = self;
    engine.advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"before stop@6", "after stop@6"}));
    EXPECT_FALSE(engine.running(copy));
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppingOrDestroyingItsOwnerIsSafe) {
    // Stops all of its owner's routines, itself included, and leaves the other owner alone.
    auto stopsAll = [&]() -> Routine {
        co_await waitSeconds(0.1);
        a.StopAllCoroutines();
        note("a stopped all");
        co_await waitFrame();
        note("never");
    };
    a.StartCoroutine(stopsAll());
    a.StartCoroutine(waitThenNote(0.2, [&] { note("a sibling never"); }));
    b.StartCoroutine(waitThenNote(0.2, [&] { note("b runs"); }));

    // Destroys its own element, then touches its behaviour before it suspends.
    Element& doomed = engine.root().addChild("doomed");
    Owner& d = doomed.addBehaviour<Owner>();
    auto destroysOwner = [&]() -> Routine {
        co_await waitSeconds(0.1);
        destroy(d.element());
        note("destroyed " + d.element().name);  // still valid until the frame ends
        co_await waitSeconds(0.05);
        note("never");
    };
    d.StartCoroutine(destroysOwner());

    engine.advance(1.0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a stopped all@6", "destroyed doomed@6", "b runs@12"}));
    EXPECT_EQ(engine.root().find("doomed"), nullptr);
}

TEST_F(RoutineTest, WaitForRoutineResumesTheFrameAfterTheOtherEnds) {
    auto worker = [&](double s) -> Routine {
        co_await waitSeconds(s);
        note("worker done");
    };
    RoutineHandle w = b.StartCoroutine(worker(0.1));
    auto joiner = [&](RoutineHandle other) -> Routine {
        co_await waitFor(other);
        note("joined");
    };
    a.StartCoroutine(joiner(w));
    engine.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"worker done@6", "joined@7"}));

    // A stopped routine counts as ended; one already over does not suspend at all.
    log.clear();
    RoutineHandle w2 = b.StartCoroutine(worker(10.0));
    a.StartCoroutine(joiner(w2));
    engine.advance(0.1);
    b.StopCoroutine(w2);
    engine.advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"joined@37"}));

    log.clear();
    a.StartCoroutine(joiner(w));  // `w` ended long ago
    EXPECT_EQ(log, (std::vector<std::string>{"joined@42"}));
}

TEST_F(RoutineTest, InvokeRepeatingCallsOnAFixedScheduleUntilCancelled) {
    std::vector<std::int64_t> frames;
    RoutineHandle h = a.InvokeRepeating([&] { frames.push_back(engine.frame()); }, 0.5, 0.11);
    engine.advance(1.0);
    // Due at 0.5, 0.61, 0.72, 0.83, 0.94 s: the first frames at or after those times.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{30, 37, 44, 50, 57}));
    a.CancelInvoke(h);
    EXPECT_FALSE(h);
    engine.advance(1.0);
    EXPECT_EQ(frames.size(), 5u);

    // Cancelling from inside the call stops it after that call.
    int calls = 0;
    RoutineHandle self;
    self = b.InvokeRepeating(
        [&] {
            if (++calls == 3) b.CancelInvoke(self);
        },
        0.0, 0.1);
    engine.advance(2.0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, StaleHandlesNeverReachANewerRoutineInTheSameSlot) {
    RoutineHandle old = a.StartCoroutine(waitThenNote(0.05, [&] { note("old"); }));
    engine.advance(0.1);
    EXPECT_FALSE(engine.running(old));
    RoutineHandle fresh = b.StartCoroutine(waitThenNote(0.05, [&] { note("fresh"); }));
    EXPECT_EQ(fresh.slot, old.slot);  // the slot was reused
    RoutineHandle stale = old;
    a.StopCoroutine(stale);
    engine.stop(old);
    engine.advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"old@3", "fresh@9"}));
}

TEST(RoutineEngineLifetime, DestroyingTheEngineReleasesSuspendedRoutines) {
    FrameGuard guard;
    auto watch = guard.watch();
    {
        Engine engine;
        Owner& o = engine.root().addChild().addBehaviour<Owner>();
        auto r = [](FrameGuard) -> Routine { co_await waitSeconds(100.0); };
        o.StartCoroutine(r(std::move(guard)));
        engine.step();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace
