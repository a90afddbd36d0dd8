#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace platform;

namespace {

struct Owner : Behaviour {};

// A grid of 1/64 s: every time below is a whole number of frames, exactly.
class TweenTest : public ::testing::Test {
  protected:
    Engine engine{1.0 / 64.0};
    Element& e = engine.root().addChild("e");
    Owner& owner = e.addBehaviour<Owner>();
    std::vector<std::string> log;

    void at(double seconds) { engine.advance(seconds - engine.time()); }
    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine.time()).substr(0, 6));
    }
};

TEST_F(TweenTest, EachEaseGivesItsValueAtSampledTimes) {
    struct Case {
        const char* name;
        double t;
        float expected;
    };
    const Case cases[] = {{"Linear", 0.25, 0.25f},         {"InSine", 0.5, 0.29289322f},
                          {"OutSine", 0.5, 0.70710678f},   {"InOutSine", 0.25, 0.14644661f},
                          {"InQuad", 0.5, 0.25f},          {"OutQuad", 0.5, 0.75f},
                          {"OutQuad", 0.25, 0.4375f},      {"InOutQuad", 0.25, 0.125f},
                          {"InOutQuad", 0.75, 0.875f},     {"InCubic", 0.5, 0.125f},
                          {"OutCubic", 0.5, 0.875f},       {"InOutCubic", 0.25, 0.0625f},
                          {"InOutCubic", 0.75, 0.9375f},   {"InBack", 0.5, -0.0876975f},
                          {"OutBack", 0.5, 1.0876975f},    {"OutBounce", 0.5, 0.765625f},
                          {"OutBounce", 0.25, 0.47265625f}};
    for (const Case& c : cases) {
        Engine local{1.0 / 64.0};
        float v = -100.0f;
        tween::value(0.0f, 1.0f, 1.0, [&](float x) { v = x; }).setEase(c.name);
        local.advance(c.t);
        EXPECT_NEAR(v, c.expected, 1e-5f) << c.name << " at " << c.t;
        local.advance(1.0);
        EXPECT_FLOAT_EQ(v, 1.0f) << c.name << " ends on its target";
    }
}

TEST_F(TweenTest, EaseNamesAndTheDefault) {
    EXPECT_EQ(easeByName("InOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(easeByName("OutSine"), Ease::OutSine);
    EXPECT_EQ(easeByName("outsine"), std::nullopt);
    float v = 0;
    tween::value(0.0f, 1.0f, 1.0, [&](float x) { v = x; }).setEase("NoSuchEase");
    at(0.5);
    EXPECT_FLOAT_EQ(v, 0.75f);  // OutQuad, the default
}

// Values come from the clock, not from frame-by-frame steps.
TEST_F(TweenTest, AValueDependsOnTheTimeOnlyNotOnHowFramesFell) {
    tween::move(e, {10.0f, -4.0f}, 1.0).setEase(Ease::InOutQuad);
    engine.advance(0.625);
    Engine ragged{1.0 / 64.0};
    Element& f = ragged.root().addChild();
    tween::move(f, {10.0f, -4.0f}, 1.0).setEase(Ease::InOutQuad);
    for (double dt : {0.1, 0.005, 0.3, 0.02, 0.2})
        ragged.step(dt);
    EXPECT_NEAR(ragged.time(), 0.625, 1e-12);
    EXPECT_NEAR(f.worldPosition().x, e.worldPosition().x, 1e-5f);
    EXPECT_NEAR(f.worldPosition().y, e.worldPosition().y, 1e-5f);
    EXPECT_GT(e.worldPosition().x, 5.0f);  // past half way on InOutQuad
}

TEST_F(TweenTest, EachKindMovesItsOwnValue) {
    Element& parent = engine.root().addChild("parent");
    parent.localPosition = {100.0f, 0.0f};
    parent.scale = {2.0f, 2.0f};
    Element& c = parent.addChild("c");
    c.localPosition = {1.0f, 1.0f};
    c.addLabel("0").color = Color{1, 0, 0, 1};
    c.addPicture("p");
    tween::moveX(c, 110.0f, 1.0).setEase(Ease::Linear);     // world x 102 -> 110
    tween::moveLocalY(c, 5.0f, 1.0).setEase(Ease::Linear);  // local y 1 -> 5
    tween::rotate(c, 90.0f, 1.0).setEase(Ease::Linear);     // 0 -> 90
    tween::scale(c, 3.0f, 1.0).setEase(Ease::Linear);       // 1 -> 3
    tween::labelColor(c, {0, 0, 1, 1}, 1.0).setEase(Ease::Linear);
    tween::pictureFade(c, 0.0f, 1.0).setEase(Ease::Linear);
    at(0.5);
    EXPECT_FLOAT_EQ(c.worldPosition().x, 106.0f);
    EXPECT_FLOAT_EQ(c.localPosition.y, 3.0f);
    EXPECT_FLOAT_EQ(c.rotation, 45.0f);
    EXPECT_EQ(c.scale, (Vec2{2.0f, 2.0f}));
    EXPECT_EQ(c.label->color, (Color{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(c.picture->color, (Color{1, 1, 1, 0.5f}));
}

// A fade touches only the alpha, so a colour change running beside it is kept.
TEST_F(TweenTest, AFadeAndAColourTweenTogetherEndOnBoth) {
    e.addPicture("p");
    auto seq = tween::sequence();
    seq.append(tween::pictureColor(e, {1, 0, 0, 1}, 0.5)).join(tween::pictureFade(e, 0.0f, 0.25));
    tween::pictureFade(e, 0.2f, 1.0);  // on its own, started later in the list
    at(1.0);
    EXPECT_EQ(e.picture->color, (Color{1, 0, 0, 0.2f}));
}

TEST_F(TweenTest, SequencesPlaceAppendJoinInsertIntervalAndCallback) {
    auto part = [&](const char* name, double d) {
        return tween::value(0, 1, d, [](float) {})
            .onStart([this, name] { note(std::string(name) + " starts"); })
            .onComplete([this, name] { note(std::string(name) + " ends"); });
    };
    auto seq = tween::sequence();
    seq.append(part("A", 0.5))
        .join(part("B", 0.25))
        .append(part("C", 0.25))
        .insert(0.125, part("D", 0.25))
        .appendInterval(0.25)
        .appendCallback([this] { note("callback"); })
        .join(part("E", 0.125));  // with the last appended: the callback
    seq.onStart([this] { note("seq starts"); }).onComplete([this] { note("seq ends"); });
    EXPECT_DOUBLE_EQ(seq.totalDuration(), 1.125);
    at(2.0);
    // Times count from the sequence's creation at 0; the first frame is at 1/64 s.
    EXPECT_EQ(log, (std::vector<std::string>{"seq starts@0.0156", "A starts@0.0156",
                                             "B starts@0.0156", "D starts@0.1250", "B ends@0.2500",
                                             "D ends@0.3750", "A ends@0.5000", "C starts@0.5000",
                                             "C ends@0.7500", "callback@1.0000", "E starts@1.0000",
                                             "E ends@1.1250", "seq ends@1.1250"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<double, float>> samples;  // (time, value)
        bool completes;
    };
    const Case cases[] = {
        {"restart x3",
         3,
         LoopType::Restart,
         {{0.25, 0.5f}, {0.75, 0.5f}, {1.375, 0.75f}, {2.0, 1.0f}},
         true},
        {"yoyo x2",
         2,
         LoopType::Yoyo,
         {{0.25, 0.5f}, {0.625, 0.75f}, {0.875, 0.25f}, {2.0, 0.0f}},
         true},
        {"yoyo x3", 3, LoopType::Yoyo, {{0.75, 0.5f}, {1.25, 0.5f}, {2.0, 1.0f}}, true},
        {"endless yoyo",
         -1,
         LoopType::Yoyo,
         {{100.25, 0.5f}, {100.625, 0.75f}, {101.125, 0.25f}},
         false},
    };
    for (const Case& c : cases) {
        Engine local{1.0 / 64.0};
        float v = -1;
        bool done = false;
        auto t = tween::value(0, 1, 0.5, [&](float x) { v = x; })
                     .setEase(Ease::Linear)
                     .setLoops(c.loops, c.type)
                     .onComplete([&] { done = true; });
        EXPECT_DOUBLE_EQ(t.totalDuration(), c.loops < 0 ? -1.0 : 0.5 * c.loops) << c.name;
        for (auto [time, expected] : c.samples) {
            local.advance(time - local.time(), true);
            EXPECT_FLOAT_EQ(v, expected) << c.name << " at " << time;
        }
        EXPECT_EQ(done, c.completes) << c.name;
        EXPECT_EQ(t.active(), !c.completes) << c.name;
    }
}

// Each repetition of an endless sequence restarts from the same two heights.
TEST_F(TweenTest, AnEndlessHopSequenceRepeatsFromTheSameHeights) {
    e.localPosition.y = 100.0f;
    auto seq = tween::sequence();
    seq.append(tween::moveY(e, 115.0f, 0.375).setEase(Ease::Linear))
        .append(tween::moveY(e, 100.0f, 0.375).setEase(Ease::Linear))
        .setLoops(-1);
    for (int round = 0; round < 5; ++round) {
        at(round * 0.75 + 0.1875);
        EXPECT_FLOAT_EQ(e.localPosition.y, 107.5f) << round;
        at(round * 0.75 + 0.375);
        EXPECT_FLOAT_EQ(e.localPosition.y, 115.0f) << round;
        at(round * 0.75 + 0.5625);
        EXPECT_FLOAT_EQ(e.localPosition.y, 107.5f) << round;
    }
    EXPECT_TRUE(seq.active());
}

// A yoyo sequence plays its parts backwards, each part where its own span is.
TEST_F(TweenTest, AYoyoSequencePlaysItsPartsBackwards) {
    auto seq = tween::sequence();
    seq.append(tween::moveLocalX(e, 1.0f, 0.5).setEase(Ease::Linear))
        .append(tween::moveLocalX(e, 2.0f, 0.5).setEase(Ease::Linear))
        .setLoops(4, LoopType::Yoyo);
    const std::pair<double, float> samples[] = {{0.25, 0.5f}, {0.75, 1.5f}, {1.0, 2.0f},
                                                {1.25, 1.5f}, {1.75, 0.5f}, {2.25, 0.5f},
                                                {3.25, 1.5f}, {3.75, 0.5f}, {5.0, 0.0f}};
    for (auto [time, x] : samples) {
        at(time);
        EXPECT_FLOAT_EQ(e.localPosition.x, x) << "at " << time;
    }
    EXPECT_FALSE(seq.active());
}

// The ease of a sequence shapes its whole timeline.
TEST_F(TweenTest, AnEasedSequenceWarpsTheTimingOfItsParts) {
    float v = 0;
    bool secondStarted = false;
    auto seq = tween::sequence();
    seq.append(tween::value(0, 1, 0.5, [&](float x) { v = x; }).setEase(Ease::Linear))
        .append(tween::value(1, 2, 0.5, [&](float x) { v = x; }).setEase(Ease::Linear).onStart([&] {
            secondStarted = true;
        }))
        .setEase("InOutQuad");
    at(0.25);
    EXPECT_FLOAT_EQ(v, 0.25f);  // timeline at 0.125 of 1 s
    at(0.46875);
    EXPECT_FALSE(secondStarted);
    at(0.75);
    EXPECT_FLOAT_EQ(v, 1.75f);
    EXPECT_TRUE(secondStarted);
}

TEST_F(TweenTest, KillByIdStopsOnlyThatId) {
    float a = 0, b = 0, c = 0;
    bool aDone = false;
    tween::value(0, 1, 1.0, [&](float x) { a = x; }).setId(10).onComplete([&] { aDone = true; });
    auto seq = tween::sequence();
    seq.append(tween::value(0, 1, 1.0, [&](float x) { b = x; })).setId(10);
    tween::value(0, 1, 1.0, [&](float x) { c = x; }).setId(33);
    at(0.5);
    EXPECT_TRUE(tween::isTweening(10));
    EXPECT_EQ(tween::kill(10), 2);
    EXPECT_FALSE(tween::isTweening(10));
    EXPECT_EQ(tween::kill(10), 0);
    const float frozenA = a, frozenB = b;
    at(2.0);
    EXPECT_EQ(a, frozenA);
    EXPECT_EQ(b, frozenB);
    EXPECT_FALSE(aDone);
    EXPECT_FLOAT_EQ(c, 1.0f);
}

// Finished tweens are reused: a new one must carry nothing of an old one's settings.
TEST_F(TweenTest, ANewTweenInheritsNothingFromAFinishedOne) {
    int oldCompletions = 0;
    auto seq = tween::sequence();
    seq.append(tween::moveLocalX(e, 8.0f, 0.25).setEase(Ease::InQuad).setDelay(0.25));
    seq.append(tween::value(0, 1, 0.25, [](float) {}));
    seq.setId(7).setLoops(2, LoopType::Yoyo).onComplete([&] { ++oldCompletions; });
    at(2.0);
    ASSERT_EQ(oldCompletions, 1);
    bool done = false;
    tween::moveLocalY(e, 4.0f, 0.5).onComplete([&] { done = true; });
    float x = 0;
    tween::value(0, 1, 0.5, [&](float v) { x = v; });
    EXPECT_FALSE(tween::isTweening(7));
    at(2.25);
    EXPECT_FLOAT_EQ(e.localPosition.y, 4.0f * applyEase(kDefaultEase, 0.5f));
    EXPECT_FLOAT_EQ(x, applyEase(kDefaultEase, 0.5f));
    at(2.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_FLOAT_EQ(e.localPosition.y, 4.0f);
    EXPECT_EQ(engine.tweens().size(), 0u);
}

TEST_F(TweenTest, StartAndCompletionCallbacksFireOnceAtTheirTimes) {
    auto first = tween::moveLocalX(e, 4.0f, 0.25).setDelay(0.25);
    first.onStart([this] { note("start"); });
    first.onComplete([this] {
        note("complete");
        // A chained tween takes its first value in the same frame.
        tween::moveLocalX(e, 0.0f, 0.25).setEase(Ease::Linear).onStart([this] { note("next"); });
    });
    at(0.125);
    EXPECT_TRUE(log.empty());
    at(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0.2500", "complete@0.5000", "next@0.5000"}));
    EXPECT_FLOAT_EQ(e.localPosition.x, 0.0f);
}

TEST_F(TweenTest, WaitForTweenResumesOnCompletionOrOnKill) {
    auto waiter = [&](TweenRef t, const char* name) -> Routine {
        co_await waitFor(t);
        note(name);
    };
    auto done = tween::moveLocalX(e, 1.0f, 0.5);
    auto killed = tween::moveLocalY(e, 1.0f, 0.5);
    owner.StartCoroutine(waiter(done, "completed"));
    owner.StartCoroutine(waiter(killed, "killed"));
    at(0.25);
    killed.kill();
    at(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"killed@0.2656", "completed@0.5000"}));
    owner.StartCoroutine(waiter(done, "over already"));  // no wait at all
    EXPECT_EQ(log.back(), "over already@1.0000");
}

TEST_F(TweenTest, WaitForAPartOfASequenceResumesWhenThatPartEnds) {
    auto waiter = [&](TweenRef t, const char* name) -> Routine {
        co_await waitFor(t);
        note(name);
    };
    auto first = tween::moveLocalX(e, 1.0f, 0.25);
    auto second = tween::moveLocalX(e, 2.0f, 0.25);
    auto seq = tween::sequence();
    seq.append(first).append(second);
    owner.StartCoroutine(waiter(first, "first part"));
    owner.StartCoroutine(waiter(seq, "whole"));
    at(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first part@0.2500", "whole@0.5000"}));

    // Killing the sequence wakes those waiting on its parts.
    log.clear();
    auto part = tween::moveLocalX(e, 0.0f, 0.5);
    auto seq2 = tween::sequence();
    seq2.append(part);
    owner.StartCoroutine(waiter(part, "part of killed"));
    at(1.25);
    seq2.kill();
    at(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"part of killed@1.2656"}));
}

TEST_F(TweenTest, TweensOnADestroyedElementStopSafely) {
    Element& doomed = engine.root().addChild("doomed");
    Element& child = doomed.addChild("child");
    bool completed = false, seqCompleted = false;
    tween::moveLocalX(child, 5.0f, 0.5).onComplete([&] { completed = true; });
    auto seq = tween::sequence();
    seq.append(tween::moveLocalX(e, 3.0f, 0.25)).append(tween::scale(doomed, 2.0f, 0.25));
    seq.onComplete([&] { seqCompleted = true; });
    auto waiter = [&]() -> Routine {
        co_await waitFor(seq);
        note("woken");
    };
    owner.StartCoroutine(waiter());
    at(0.125);
    destroy(doomed);
    EXPECT_FALSE(seq.active());
    at(1.0);  // the element's memory is gone: nothing may touch it
    EXPECT_FALSE(completed);
    EXPECT_FALSE(seqCompleted);
    EXPECT_EQ(log, (std::vector<std::string>{"woken@0.1406"}));
    EXPECT_EQ(engine.tweens().size(), 0u);
}

TEST_F(TweenTest, APunchSpringsOutAndReturnsToTheStartScale) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (Case c : {Case{1, 1.0f}, Case{10, 1.0f}, Case{10, 0.0f}, Case{3, 0.5f}}) {
        Engine local{1.0 / 64.0};
        Element& x = local.root().addChild();
        x.scale = {1.0f, 2.0f};
        tween::punchScale(x, {0.4f, 0.4f}, 1.0, c.vibrato, c.elasticity);
        float widest = 1.0f, narrowest = 1.0f;
        for (int i = 0; i < 63; ++i) {
            local.step();
            widest = std::max(widest, x.scale.x);
            narrowest = std::min(narrowest, x.scale.x);
            EXPECT_FLOAT_EQ(x.scale.y - x.scale.x, 1.0f);  // the same punch on both axes
        }
        EXPECT_GT(widest, 1.1f) << c.vibrato;
        EXPECT_LE(widest, 1.4f) << c.vibrato;
        if (c.elasticity == 0.0f) {
            EXPECT_GE(narrowest, 1.0f) << "never swings back past the start";
        } else if (c.vibrato == 10) {
            EXPECT_LT(narrowest, 0.95f);
        }
        local.advance(1.0);
        EXPECT_EQ(x.scale, (Vec2{1.0f, 2.0f})) << c.vibrato << " " << c.elasticity;
    }
}

TEST_F(TweenTest, TextTypesInAndReachesTheFinalText) {
    Element& plain = e.addChild("plain");
    plain.addLabel("abcdefgh");
    Element& scrambled = e.addChild("scrambled");
    scrambled.addLabel("0");
    Element& turkish = e.addChild("turkish");
    turkish.addLabel("");
    tween::text(plain, "ABCDEFGH", 1.0);
    tween::text(scrambled, "12345678", 1.0, true);
    tween::text(turkish, "çğıöşü", 1.0);
    at(0.5);
    EXPECT_EQ(plain.label->text, "ABCDefgh");  // typed over the old text
    const std::string& s = scrambled.label->text;
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s.substr(0, 4), "1234");
    for (char ch : s.substr(4))
        EXPECT_TRUE(ch >= '0' && ch <= '9') << s;
    EXPECT_EQ(turkish.label->text, "çğı");  // whole characters, not bytes
    at(1.0);
    EXPECT_EQ(plain.label->text, "ABCDEFGH");
    EXPECT_EQ(scrambled.label->text, "12345678");
    EXPECT_EQ(turkish.label->text, "çğıöşü");
}

}  // namespace
