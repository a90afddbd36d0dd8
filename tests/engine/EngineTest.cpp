#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"

using namespace platform;

namespace {

struct Owner : Behaviour {};

std::string fmt(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

TEST(EngineFrame, OneFrameRunsItsStagesInOrder) {
    Engine engine;
    std::vector<std::string> order;
    Element& e = engine.root().addChild();
    Owner& o = e.addBehaviour<Owner>();
    SkeletonData data{"d", {{"a", 1.0 / 60.0}}};
    e.addSkeleton().setData(&data);

    engine.addFrameCallback([&](double) { order.push_back("frame callback"); });
    engine.addPhysicsCallback([&](double) { order.push_back("physics"); });
    auto timer = [&]() -> Routine {
        co_await waitSeconds(0.0);
        order.push_back("due wait");
    };
    auto frame = [&]() -> Routine {
        co_await waitFrame();
        order.push_back("frame waiter");
    };
    auto anim = [&]() -> Routine {
        co_await waitFor(*e.skeleton);
        order.push_back("animation end");
    };
    auto tw = [&]() -> Routine {
        co_await waitFor(tween::value(0, 1, 0.0, [](float) {}));
        order.push_back("tween end");
    };
    o.StartCoroutine(frame());
    o.StartCoroutine(timer());
    o.StartCoroutine(tw());
    e.skeleton->play(0, "a");
    o.StartCoroutine(anim());
    engine.advance(2.0 / 60.0);  // frame 2 holds the first physics step (0.02 s)
    EXPECT_EQ(order,
              (std::vector<std::string>{"frame callback", "due wait", "frame waiter", "tween end",
                                        "animation end", "physics", "frame callback"}));
}

TEST(EngineFrame, PhysicsStepsAreFixedWhateverTheFrameLength) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> run;
        int steps;
    };
    const Case cases[] = {
        {"60 Hz for 1 s", [](Engine& e) { e.advance(1.0); }, 50},
        {"one 0.1 s frame", [](Engine& e) { e.step(0.1); }, 5},
        {"frames of 0.03 s",
         [](Engine& e) {
             for (int i = 0; i < 10; ++i)
                 e.step(0.03);
         },
         15},
        {"fast-forwarded 1 s", [](Engine& e) { e.advance(1.0, true); }, 50},
    };
    for (const Case& c : cases) {
        Engine engine;
        int steps = 0;
        double total = 0;
        engine.addPhysicsCallback([&](double dt) {
            ++steps;
            total += dt;
        });
        c.run(engine);
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_NEAR(total, c.steps * Engine::kPhysicsStep, 1e-9) << c.name;
    }
}

TEST(EngineFrame, CallbacksAddedOrRemovedDuringAPassTakeEffectFromTheNext) {
    Engine engine;
    std::vector<std::string> calls;
    int second = 0;
    int first = engine.addFrameCallback([&](double) {
        calls.push_back("first@" + std::to_string(engine.frame()));
        if (second == 0)
            second = engine.addFrameCallback(
                [&](double) { calls.push_back("second@" + std::to_string(engine.frame())); });
        else
            engine.removeCallback(first);
    });
    engine.advance(3.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "first@2", "second@2", "second@3"}));
}

TEST(EngineFastForward, SkipsIdleFramesAndStaysOnTheGrid) {
    Engine engine;
    Owner& o = engine.root().addChild().addBehaviour<Owner>();
    std::vector<std::int64_t> frames;
    std::vector<double> times;
    auto r = [&]() -> Routine {
        for (double s : {0.5, 0.25, 1.0}) {
            co_await waitSeconds(s);
            frames.push_back(engine.frame());
            times.push_back(engine.time());
        }
    };
    o.StartCoroutine(r());
    while (engine.fastForwardStep()) {
    }
    EXPECT_EQ(frames, (std::vector<std::int64_t>{30, 45, 105}));
    EXPECT_DOUBLE_EQ(times.back(), 105 / 60.0);
    EXPECT_LE(engine.processedFrames(), 4u);
    EXPECT_FALSE(engine.fastForwardStep());  // nothing left to wait for
    EXPECT_EQ(engine.frame(), 105);
}

TEST(EngineFastForward, AdvanceLandsOnTheEndFrameWithTweensSampledThere) {
    Engine engine;
    Element& e = engine.root().addChild();
    tween::moveLocalX(e, 10.0f, 2.0).setEase(Ease::Linear);
    engine.advance(1.0, true);
    EXPECT_EQ(engine.frame(), 60);
    EXPECT_FLOAT_EQ(e.localPosition.x, 5.0f);
    EXPECT_LE(engine.processedFrames(), 2u);
}

TEST(EngineFastForward, InputAndPhysicsSubscribersForceFrames) {
    Engine engine;
    Element& button = engine.root().addChild();
    int presses = 0;
    button.addButton().onClick.add([&] { ++presses; });
    engine.advance(1.0, true);
    const auto before = engine.processedFrames();
    press(button);
    EXPECT_EQ(presses, 1);
    engine.advance(1.0, true);
    EXPECT_EQ(engine.processedFrames(), before + 1);  // the frame after the press

    int id = engine.addPhysicsCallback([](double) {});
    engine.advance(0.5, true);
    EXPECT_EQ(engine.processedFrames(), before + 31);
    engine.removeCallback(id);
    engine.advance(0.5, true);
    EXPECT_EQ(engine.processedFrames(), before + 31);
}

// A frame callback reacting to what a routine did sees it in the same frame either way.
TEST(EngineFastForward, FrameCallbacksSeeRoutineChangesInTheNextFrame) {
    for (bool ff : {false, true}) {
        Engine engine;
        Owner& o = engine.root().addChild().addBehaviour<Owner>();
        bool flag = false;
        std::int64_t seenIn = -1;
        engine.addFrameCallback([&](double) {
            if (flag && seenIn < 0) seenIn = engine.frame();
        });
        auto r = [&]() -> Routine {
            co_await waitSeconds(0.5);
            flag = true;
        };
        o.StartCoroutine(r());
        engine.advance(2.0, ff);
        EXPECT_EQ(seenIn, 31) << (ff ? "fast-forward" : "60 Hz");
    }
}

// A wait given as a 32-bit float ends on the frame its decimal value names, in both modes.
TEST(EngineFrame, FloatWaitsEndOnTheirFrame) {
    for (bool ff : {false, true}) {
        Engine engine;
        Owner& o = engine.root().addChild().addBehaviour<Owner>();
        std::int64_t resumedIn = -1;
        auto r = [&]() -> Routine {
            co_await waitSeconds(0.2f);
            resumedIn = engine.frame();
        };
        o.StartCoroutine(r());
        engine.advance(1.0, ff);
        EXPECT_EQ(resumedIn, 12) << (ff ? "fast-forward" : "60 Hz");
    }
}

// An input callback runs in every processed frame but keeps none from being skipped.
TEST(EngineFastForward, InputCallbacksDoNotForceFramesAfterActivity) {
    Engine engine;
    Owner& o = engine.root().addChild().addBehaviour<Owner>();
    int calls = 0;
    engine.addInputCallback([&](double) { ++calls; });
    auto r = [&]() -> Routine {
        for (int i = 0; i < 3; ++i)
            co_await waitSeconds(0.5);
    };
    o.StartCoroutine(r());
    engine.advance(2.0, true);
    EXPECT_EQ(engine.processedFrames(), 3u);  // the three wake-ups, nothing after them
    EXPECT_EQ(calls, 3);
    engine.requestFrame();
    engine.advance(1.0, true);
    EXPECT_EQ(calls, 4);
}

// A frame callback tied to an element asks for the frame after activity only while it is shown.
TEST(EngineFastForward, FrameCallbacksOfHiddenElementsDoNotForceFrames) {
    for (bool shown : {false, true}) {
        Engine engine;
        Element& panel = engine.root().addChild();
        Owner& o = engine.root().addChild().addBehaviour<Owner>();
        panel.setActive(shown);
        engine.addFrameCallback([](double) {}, &panel);
        auto r = [&]() -> Routine {
            for (int i = 0; i < 3; ++i)
                co_await waitSeconds(0.5);
        };
        o.StartCoroutine(r());
        engine.advance(2.0, true);
        // Shown: the frame after the routine's start and after each of its three wake-ups too.
        EXPECT_EQ(engine.processedFrames(), shown ? 7u : 3u) << (shown ? "shown" : "hidden");
    }
}

TEST(EngineRunUntil, StopsInTheFrameTheConditionHoldsOrAtTheLimit) {
    for (bool ff : {false, true}) {
        Engine engine;
        Owner& o = engine.root().addChild().addBehaviour<Owner>();
        bool done = false;
        auto r = [&]() -> Routine {
            co_await waitSeconds(0.75);
            done = true;
        };
        o.StartCoroutine(r());
        EXPECT_TRUE(engine.runUntil([&] { return done; }, 5.0, ff));
        EXPECT_EQ(engine.frame(), 45);
        EXPECT_FALSE(engine.runUntil([] { return false; }, 1.0, ff));
        EXPECT_EQ(engine.frame(), 105);
    }
}

// ---- the same events stepped at 60 Hz and fast-forwarded ----

struct Scenario;

struct Actor : Behaviour {
    Scenario* s = nullptr;
    int index = 0;
    RoutineHandle repeat;
    Routine life(int rounds);
};

struct Scenario {
    explicit Scenario(Engine& e) : engine(e) {}
    Engine& engine;
    std::vector<std::string> transcript;
    std::vector<Actor*> actors;
    SkeletonData dice{"dice", {{"roll", 0.7}, {"hop", 0.35}}};
    Element* board = nullptr;
    int requests = 0;  // raised by routines, answered by a frame callback
    int physicsSteps = 0;
    int physicsId = 0;

    void note(const std::string& what) {
        transcript.push_back(fmt("%5lld ", static_cast<long long>(engine.frame())) + what);
    }
    std::string where(const Element& e) const {
        const Vec2 p = e.worldPosition();
        return fmt("(%.5f %.5f s%.5f r%.4f)", p.x, p.y, e.scale.x, e.rotation);
    }
    void build() {
        board = &engine.root().addChild("board");
        board->scale = {1.5f, 1.5f};
        board->rotation = 30.0f;
        for (int i = 0; i < 4; ++i) {
            Element& e = board->addChild("token" + std::to_string(i));
            e.localPosition = {static_cast<float>(i * 10), 0.0f};
            e.addPicture("token");
            e.addSkeleton().setData(&dice);
            Actor& a = e.addBehaviour<Actor>();
            a.s = this;
            a.index = i;
            actors.push_back(&a);
        }
        engine.addFrameCallback([this](double dt) {
            if (requests == 0) return;
            --requests;
            note(fmt("frame callback answers, dt %.5f, token0 %s", dt,
                     where(*board->child(0)).c_str()));
            tween::scale(*board->child(0), 1.0f + 0.1f * static_cast<float>(requests), 0.2);
        });
        for (Actor* a : actors)
            a->StartCoroutine(a->life(14));
    }
    void startPhysics() {
        if (physicsId != 0) return;
        note("physics on");
        physicsId = engine.addPhysicsCallback([this](double dt) {
            Element& t = *board->child(1);
            t.rotation += 3.0f;
            if (++physicsSteps % 7 == 0)
                note(fmt("physics %d dt %.3f %s", physicsSteps, dt, where(t).c_str()));
            if (physicsSteps % 40 == 0) {
                engine.removeCallback(physicsId);
                physicsId = 0;
                note("physics off");
            }
        });
    }
};

const Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutSine, Ease::OutBack};

Routine Actor::life(int rounds) {
    Element& me = element();
    Element* self = &me;  // for callbacks that may outlive this routine
    for (int i = 0; i < rounds; ++i) {
        co_await waitSeconds(Random::Range(0.05f, 0.6f));
        s->note(fmt("actor %d round %d wakes at %s", index, i, s->where(me).c_str()));
        switch (Random::Range(0, 9)) {
            case 0: {  // a plain move, not waited for
                const Vec2 to{Random::Range(-50.0f, 50.0f), Random::Range(-50.0f, 50.0f)};
                const float seconds = Random::Range(0.1f, 0.9f);
                tween::move(me, to, seconds).setEase(kEases[Random::Range(0, 5)]);
                break;
            }
            case 1: {  // a sequence with parts and callbacks, waited for
                const float slide = Random::Range(0.1f, 0.4f);
                const float pause = Random::Range(0.0f, 0.2f);
                auto seq = tween::sequence();
                seq.append(tween::moveLocalX(me, me.localPosition.x + 8.0f, slide))
                    .join(tween::scale(me, 1.3f, 0.15))
                    .appendCallback([this, self] {
                        s->note(fmt("actor %d callback %s", index, s->where(*self).c_str()));
                    })
                    .append(tween::punchScale(me, {0.4f, 0.4f}, 0.3, 3))
                    .appendInterval(pause)
                    .append(
                        tween::moveLocalY(me, me.localPosition.y - 4.0f, 0.25).setEase("OutSine"));
                seq.setId(7).onStart([this] { s->note(fmt("actor %d sequence starts", index)); });
                co_await waitFor(seq);
                s->note(fmt("actor %d sequence over at %s", index, s->where(me).c_str()));
                break;
            }
            case 2: {  // skeletal animation at a random speed, waited for
                const char* name = Random::Range(0, 2) == 0 ? "roll" : "hop";
                me.skeleton->play(0, name, Random::Range(0.6f, 1.8f));
                co_await waitFor(*me.skeleton);
                s->note(fmt("actor %d animation over, %s", index, s->where(me).c_str()));
                break;
            }
            case 3: {  // a condition read every frame from tweened values
                Element& other =
                    *s->board->child(static_cast<std::size_t>(index + 1) % s->board->childCount());
                const float x0 = other.worldPosition().x;
                int tests = 0;
                tween::moveLocalX(other, other.localPosition.x + 3.0f, 0.5)
                    .setLoops(2, LoopType::Yoyo);
                co_await waitUntil(
                    [&] { return ++tests > 25 || other.worldPosition().x > x0 + 2.0f; });
                s->note(fmt("actor %d condition after %d tests, other %s", index, tests,
                            s->where(other).c_str()));
                break;
            }
            case 4: {  // stop another actor and start it again
                Actor* other = s->actors[static_cast<std::size_t>(Random::Range(0, 4))];
                if (other == this || other == nullptr) break;
                other->StopAllCoroutines();
                other->StartCoroutine(other->life(3));
                s->note(fmt("actor %d restarts actor %d", index, other->index));
                break;
            }
            case 5:
                s->note(fmt("actor %d kills %d sequences", index, tween::kill(7)));
                break;
            case 6:
                co_await waitFrame();
                s->note(fmt("actor %d next frame %s", index, s->where(me).c_str()));
                ++s->requests;
                break;
            case 7:
                s->startPhysics();
                break;
            case 8:
                if (!repeat) {
                    repeat = InvokeRepeating(
                        [this, self] {
                            s->note(fmt("actor %d repeats %s", index, s->where(*self).c_str()));
                        },
                        0.1, Random::Range(0.15f, 0.3f));
                } else {
                    CancelInvoke(repeat);
                    s->note(fmt("actor %d cancels its repeat", index));
                }
                break;
        }
        if (index == 0 && i == 9 && s->actors[3] != nullptr) {
            s->note("actor 0 destroys token3");
            destroy(s->actors[3]->element());
            s->actors[3] = nullptr;
        }
    }
    s->note(fmt("actor %d done", index));
}

std::vector<std::string> play(std::uint64_t seed, bool fastForward, std::uint64_t& frames) {
    Random::seed(seed);
    Engine engine;
    Scenario s(engine);
    s.build();
    engine.advance(12.0, fastForward);
    for (std::size_t i = 0; i < s.board->childCount(); ++i)
        s.note("final " + s.board->child(i)->name + " " + s.where(*s.board->child(i)));
    frames = engine.processedFrames();
    return s.transcript;
}

TEST(EngineFastForward, GivesTheSameTranscriptAsSixtyHertzStepping) {
    for (std::uint64_t seed : {1u, 2u, 3u, 17u, 2024u, 99991u}) {
        std::uint64_t stepped = 0, skipped = 0;
        const auto a = play(seed, false, stepped);
        const auto b = play(seed, true, skipped);
        ASSERT_GT(a.size(), 60u) << "seed " << seed;
        EXPECT_LT(skipped, stepped) << "seed " << seed << ": fast-forward skipped nothing";
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(a[i], b[i]) << "seed " << seed << ", line " << i;
        EXPECT_EQ(a.size(), b.size()) << "seed " << seed;
    }
}

}  // namespace
