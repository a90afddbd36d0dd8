#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Skeleton.h"

using namespace platform;

namespace {

struct Owner : Behaviour {};

class SkeletonTest : public ::testing::Test {
  protected:
    Engine engine{1.0 / 64.0};
    SkeletonData dice{"dice", {{"animation", 1.0}, {"short", 0.25}}};
    SkeletonData arrow{"arrow", {{"point", 0.5}}};
    Element& e = engine.root().addChild("dice");
    SkeletonAnimation& s = e.addSkeleton();
    Owner& owner = e.addBehaviour<Owner>();
    std::vector<std::string> log;

    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine.time()).substr(0, 6));
    }
    Routine waitAnimation(const char* name) {
        co_await waitFor(s);
        note(name);
    }
};

TEST_F(SkeletonTest, APlayEndsAfterItsLengthOverTheSpeed) {
    struct Case {
        const char* animation;
        double speed;
        double end;
    };
    for (Case c : {Case{"animation", 1.0, 1.0}, Case{"animation", 2.0, 0.5},
                   Case{"animation", 0.5, 2.0}, Case{"short", 1.8, 0.25 / 1.8}}) {
        Engine local{1.0 / 64.0};
        Element& x = local.root().addChild();
        SkeletonAnimation& sk = x.addSkeleton();
        sk.setData(&dice);
        Owner& o = x.addBehaviour<Owner>();
        double resumedAt = -1;
        auto r = [&]() -> Routine {
            sk.play(0, c.animation, c.speed);
            EXPECT_TRUE(sk.isPlaying());
            co_await waitFor(sk);
            resumedAt = local.time();
        };
        o.StartCoroutine(r());
        local.advance(c.end / 2);
        EXPECT_NEAR(sk.progress(local.time()), local.time() / c.end, 1e-9) << c.animation;
        local.advance(3.0, true);
        // The first frame of the grid at or after the end.
        EXPECT_NEAR(resumedAt, std::ceil(c.end * 64 - 1e-9) / 64, 1e-12)
            << c.animation << " x" << c.speed;
        EXPECT_FALSE(sk.isPlaying());
        EXPECT_EQ(sk.progress(local.time()), 1.0);
        EXPECT_EQ(sk.currentAnimation(), c.animation);
        EXPECT_FALSE(sk.atRest());
    }
}

TEST_F(SkeletonTest, UnknownAnimationsAndStillSpeedsDoNotPlayOrWait) {
    s.setData(&dice);
    EXPECT_EQ(s.play(0, "missing"), 0u);
    EXPECT_EQ(s.play(0, "animation", 0.0), 0u);
    EXPECT_FALSE(s.isPlaying());
    owner.StartCoroutine(waitAnimation("no wait"));
    EXPECT_EQ(log, (std::vector<std::string>{"no wait@0.0000"}));
    SkeletonAnimation none(e);  // no data set at all
    EXPECT_EQ(none.play(0, "animation"), 0u);
}

TEST_F(SkeletonTest, ClearingOrReplacingAPlayWakesItsWaitersNextFrame) {
    s.setData(&dice);
    s.play(0, "animation");
    owner.StartCoroutine(waitAnimation("cleared"));
    engine.advance(0.25);
    s.clearTracks();
    EXPECT_FALSE(s.isPlaying());
    engine.advance(0.25);

    s.play(0, "animation");
    owner.StartCoroutine(waitAnimation("replaced"));
    engine.advance(0.25);
    const auto second = s.play(0, "short");  // the first play-through is over
    owner.StartCoroutine(waitAnimation("short done"));
    engine.advance(1.0);
    EXPECT_NE(second, 0u);
    EXPECT_EQ(log,
              (std::vector<std::string>{"cleared@0.2656", "replaced@0.7656", "short done@1.0000"}));
}

TEST_F(SkeletonTest, SwappingDataAndRebuildingReturnsToRest) {
    s.setData(&dice);
    EXPECT_TRUE(s.atRest());
    EXPECT_EQ(s.progress(0.0), 0.0);
    s.play(0, "animation");
    EXPECT_FALSE(s.atRest());
    s.setData(&arrow);
    s.initialize();
    EXPECT_TRUE(s.atRest());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.currentAnimation(), "");
    EXPECT_EQ(s.play(0, "animation"), 0u);  // not in the new data set
    EXPECT_NE(s.play(0, "point"), 0u);
    s.setToSetupPose();
    EXPECT_TRUE(s.atRest());
}

TEST_F(SkeletonTest, DestroyingTheElementWakesOthersWaitingOnItsAnimation) {
    s.setData(&dice);
    s.play(0, "animation");
    Owner& watcher = engine.root().addChild("watcher").addBehaviour<Owner>();
    watcher.StartCoroutine(waitAnimation("watcher woken"));
    bool ownResumed = false;
    auto own = [&]() -> Routine {
        co_await waitFor(s);
        ownResumed = true;
    };
    owner.StartCoroutine(own());
    engine.advance(0.25);
    destroy(e);
    engine.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"watcher woken@0.2656"}));
    EXPECT_FALSE(ownResumed);
}

}  // namespace
