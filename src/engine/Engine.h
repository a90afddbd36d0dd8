#pragma once
// The engine's main loop on a virtual clock. One frame: input callbacks, fixed physics steps of
// 0.02 s, per-frame callbacks, due waits, frame waiters, tweens, skeletal animations, then the
// release of destroyed elements. In the window the clock follows real time; headless and in tests
// it is stepped on a fixed grid, and fast-forward skips the frames in which nothing can happen.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Element.h"
#include "engine/Routine.h"

namespace platform {

class TweenEngine;
class SkeletonEngine;

class Engine {
  public:
    explicit Engine(double frameDt = 1.0 / 60.0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code runs on; exactly one exists at a time.
    static Engine& current();
    static Engine* currentOrNull();
    // Tells engines apart, also one made where an earlier one was.
    std::uint64_t id() const { return id_; }

    static constexpr double kPhysicsStep = 0.02;

    double time() const { return time_; }          // seconds since start
    std::int64_t frame() const { return frame_; }  // frames processed or skipped
    double frameDt() const { return frameDt_; }    // the fixed grid step
    int targetFrameRate = 60;
    // How the reference canvas is scaled to the screen; the window draws by it.
    CanvasScaler canvasScaler;

    Element& root() { return *root_; }

    // One frame of `dt` seconds (the window passes real time; headless passes frameDt()).
    void step(double dt);
    // One frame of the fixed grid.
    void step() { advance(frameDt_); }
    // Jumps over frames of the fixed grid in which nothing can happen and processes the next one.
    // Returns false when nothing will ever happen again (nothing waits on time).
    bool fastForwardStep();
    // Advances `seconds` of virtual time on the fixed grid, frame by frame or fast-forwarded.
    void advance(double seconds, bool fastForward = false);
    // Advances until `done()` holds or `maxSeconds` have passed; returns whether it holds.
    bool runUntil(const std::function<bool()>& done, double maxSeconds, bool fastForward = false);

    // Routines (owner may be null for free routines).
    RoutineHandle start(Routine routine, Behaviour* owner);
    void stop(RoutineHandle handle);
    bool running(RoutineHandle handle) const;
    std::size_t routineCount() const { return liveRoutines_; }

    // Callbacks: per physics step (dt = 0.02) and per frame (dt of the frame), in the order they
    // were added; one added during a pass first runs in the next. A physics subscriber keeps
    // every frame from being skipped. A frame callback does not: fast-forward only processes the
    // frame after each one in which something happened (input, a routine resumed, a tween or
    // animation event), so a frame callback must only react to such changes. Given an element,
    // it asks for those frames only while the element is active in the hierarchy.
    int addPhysicsCallback(std::function<void(double)> fn);
    int addFrameCallback(std::function<void(double)> fn, const Element* whileActive = nullptr);
    // A frame callback that reacts to input only (the back key, queued results handed over with
    // requestFrame): it never keeps a frame from being skipped.
    int addInputCallback(std::function<void(double)> fn);
    void removeCallback(int id);

    // Input arrived: the next frame must be processed.
    void requestFrame() { frameRequested_ = true; }

    TweenEngine& tweens() { return *tweens_; }
    SkeletonEngine& skeletons() { return *skeletons_; }

    // Counts of engine work, for benchmarks: routine resumptions, tween completions, frames.
    std::uint64_t resumptions() const { return resumptions_; }
    std::uint64_t processedFrames() const { return processedFrames_; }

    // Internal: registration from awaitables and the release of destroyed elements.
    void waitSeconds(Routine::Handle h, double seconds);
    void waitFrame(Routine::Handle h);
    void waitUntil(Routine::Handle h, std::function<bool()> condition);
    void waitRoutine(Routine::Handle h, RoutineHandle other);
    void wakeNextFrame(RoutineHandle h);  // resumes a routine in the next processed frame
    void resume(RoutineHandle h);         // resumes a routine now (tween and animation ends)
    void bury(std::unique_ptr<Element> element);

  private:
    struct Record;
    struct Timer {
        double due;
        std::uint64_t seq;
        std::int64_t frame;  // the frame it was started in
        RoutineHandle routine;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct FrameWaiter {
        RoutineHandle routine;
        std::int64_t fromFrame;           // first frame it may resume in
        std::function<bool()> condition;  // empty: a plain frame wait
    };
    struct Callback {
        int id;
        bool physics;
        std::function<void(double)> fn;
        bool inputOnly = false;
        const Element* whileActive = nullptr;  // asks for frames only while it is active
    };

    static bool wantsFrames(const Callback& c) {
        return !c.inputOnly && (c.whileActive == nullptr || c.whileActive->activeInHierarchy());
    }
    Record* record(RoutineHandle h);
    const Record* record(RoutineHandle h) const;
    void finish(RoutineHandle h);
    void runFrame(double newTime);
    void runFrameAt(std::int64_t target);  // skips to the frame before `target` and runs it
    // One frame toward `endFrame`: the next one, or with fast-forward the next in which something
    // can happen; false once `endFrame` is reached with nothing left before it.
    bool stepToward(std::int64_t endFrame, bool fastForward);
    void skipTo(std::int64_t frame, bool withTints);
    void runTimers();
    void runFrameWaiters();
    void runCallbacks(bool physics, double dt);
    std::int64_t nextEventFrame() const;
    std::uint64_t activity() const;

    double time_ = 0.0;
    std::int64_t frame_ = 0;
    double frameDt_;
    std::int64_t physicsSteps_ = 0;
    bool frameRequested_ = false;
    std::uint64_t resumptions_ = 0;
    std::uint64_t processedFrames_ = 0;

    std::unique_ptr<Element> root_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveRoutines_ = 0;
    std::vector<Timer> timers_;  // min-heap by (due, seq)
    std::uint64_t timerSeq_ = 0;
    std::vector<FrameWaiter> frameWaiters_;
    std::vector<Callback> callbacks_;
    int nextCallbackId_ = 1;
    std::vector<std::unique_ptr<Element>> graveyard_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<SkeletonEngine> skeletons_;
    std::uint64_t activityAtFrameStart_ = 0;
    Engine* previous_ = nullptr;
    std::uint64_t id_;
};

}  // namespace platform
