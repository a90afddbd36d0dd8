#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Skeleton.h"
#include "engine/Tween.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
std::uint64_t g_engines = 0;
// A microsecond: waits given in 32-bit floats (0.2f is 0.2000000030) still end on their frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

struct Engine::Record {
    Routine::Handle handle;
    std::uint32_t generation = 1;
    Behaviour* owner = nullptr;
    int depth = 0;         // > 0 while its code runs (it may be resumed from within another)
    bool stopped = false;  // stop asked while running: released once it returns to us
    bool live = false;
    std::vector<RoutineHandle> joiners;  // routines waiting for this one to end
};

Engine::Engine(double frameDt)
    : frameDt_(frameDt),
      root_(std::make_unique<Element>("root")),
      tweens_(std::make_unique<TweenEngine>(*this)),
      skeletons_(std::make_unique<SkeletonEngine>()),
      previous_(g_current),
      id_(++g_engines) {
    g_current = this;
}

Engine::~Engine() {
    // Routines first: their frames may refer to elements and behaviours.
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        auto& r = records_[slot];
        if (r.live && r.handle) {
            r.handle.destroy();
            r.handle = {};
            r.live = false;
        }
    }
    root_.reset();
    while (!graveyard_.empty())
        std::exchange(graveyard_, {}).clear();
    tweens_.reset();
    skeletons_.reset();
    g_current = previous_;
}

Engine& Engine::current() {
    assert(g_current != nullptr && "no engine");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

// ---- routines ----

Engine::Record* Engine::record(RoutineHandle h) {
    if (!h || h.slot >= records_.size()) return nullptr;
    auto& r = records_[h.slot];
    return (r.live && r.generation == h.generation) ? &r : nullptr;
}

const Engine::Record* Engine::record(RoutineHandle h) const {
    return const_cast<Engine*>(this)->record(h);
}

RoutineHandle Engine::start(Routine routine, Behaviour* owner) {
    auto h = routine.release();
    if (!h) return {};
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    auto& r = records_[slot];
    r.handle = h;
    r.owner = owner;
    r.live = true;
    r.stopped = false;
    r.depth = 0;
    r.joiners.clear();
    RoutineHandle handle{slot, r.generation};
    h.promise().self = handle;
    ++liveRoutines_;
    resume(handle);
    return handle;
}

void Engine::resume(RoutineHandle h) {
    Record* r = record(h);
    if (r == nullptr || r->stopped) return;
    ++resumptions_;
    ++r->depth;
    auto coro = r->handle;
    coro.resume();
    r = &records_[h.slot];  // the record list may have grown meanwhile
    --r->depth;
    if (r->depth == 0 && (r->stopped || coro.done())) finish(h);
}

void Engine::stop(RoutineHandle h) {
    Record* r = record(h);
    if (r == nullptr) return;
    if (r->depth > 0) {
        r->stopped = true;  // it is on the stack: released when it gets back to us
        return;
    }
    finish(h);
}

void Engine::finish(RoutineHandle h) {
    Record* r = record(h);
    if (r == nullptr) return;
    auto coro = r->handle;
    auto joiners = std::move(r->joiners);
    r->joiners.clear();
    r->handle = {};
    r->live = false;
    r->owner = nullptr;
    ++r->generation;
    if (r->generation == 0) r->generation = 1;
    freeSlots_.push_back(h.slot);
    --liveRoutines_;
    if (coro) coro.destroy();
    for (auto j : joiners)
        wakeNextFrame(j);
}

bool Engine::running(RoutineHandle h) const {
    const Record* r = record(h);
    return r != nullptr && !r->stopped;
}

void Engine::waitSeconds(Routine::Handle h, double seconds) {
    timers_.push_back({time_ + std::max(0.0, seconds), timerSeq_++, frame_, h.promise().self});
    std::push_heap(timers_.begin(), timers_.end(), std::greater<>{});
}

void Engine::waitFrame(Routine::Handle h) {
    frameWaiters_.push_back({h.promise().self, frame_ + 1, {}});
}

void Engine::waitUntil(Routine::Handle h, std::function<bool()> condition) {
    frameWaiters_.push_back({h.promise().self, frame_ + 1, std::move(condition)});
}

void Engine::wakeNextFrame(RoutineHandle h) {
    frameWaiters_.push_back({h, frame_ + 1, {}});
}

void Engine::waitRoutine(Routine::Handle h, RoutineHandle other) {
    if (Record* r = record(other))
        r->joiners.push_back(h.promise().self);
    else
        wakeNextFrame(h.promise().self);
}

void Engine::bury(std::unique_ptr<Element> element) {
    graveyard_.push_back(std::move(element));
}

// ---- callbacks ----

int Engine::addPhysicsCallback(std::function<void(double)> fn) {
    callbacks_.push_back({nextCallbackId_, true, std::move(fn)});
    return nextCallbackId_++;
}

int Engine::addFrameCallback(std::function<void(double)> fn, const Element* whileActive) {
    callbacks_.push_back({nextCallbackId_, false, std::move(fn), false, whileActive});
    return nextCallbackId_++;
}

int Engine::addInputCallback(std::function<void(double)> fn) {
    callbacks_.push_back({nextCallbackId_, false, std::move(fn), true});
    return nextCallbackId_++;
}

void Engine::removeCallback(int id) {
    for (auto& c : callbacks_)
        if (c.id == id) c.fn = nullptr;  // swept after the current pass
}

void Engine::runCallbacks(bool physics, double dt) {
    const std::size_t count = callbacks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (callbacks_[i].physics != physics || !callbacks_[i].fn) continue;
        auto fn = callbacks_[i].fn;  // the callback may add or remove callbacks
        fn(dt);
    }
}

// ---- the frame ----

void Engine::runTimers() {
    // Waits started in this frame resume in a later frame at the earliest.
    std::vector<Timer> later;
    while (!timers_.empty() && timers_.front().due <= time_ + kEpsilon) {
        std::pop_heap(timers_.begin(), timers_.end(), std::greater<>{});
        Timer t = timers_.back();
        timers_.pop_back();
        if (t.frame == frame_)
            later.push_back(t);
        else
            resume(t.routine);
    }
    for (auto& t : later) {
        timers_.push_back(t);
        std::push_heap(timers_.begin(), timers_.end(), std::greater<>{});
    }
}

void Engine::runFrameWaiters() {
    if (frameWaiters_.empty()) return;
    std::vector<FrameWaiter> waiting;
    waiting.swap(frameWaiters_);
    std::vector<FrameWaiter> keep;
    for (auto& w : waiting) {
        if (w.fromFrame > frame_ || !running(w.routine)) {
            if (w.fromFrame > frame_) keep.push_back(std::move(w));
            continue;
        }
        if (w.condition && !w.condition()) {
            keep.push_back(std::move(w));
            continue;
        }
        resume(w.routine);
    }
    // Waiters added while resuming went to frameWaiters_; keep the older ones first.
    keep.insert(keep.end(), std::make_move_iterator(frameWaiters_.begin()),
                std::make_move_iterator(frameWaiters_.end()));
    frameWaiters_.swap(keep);
}

std::uint64_t Engine::activity() const {
    return resumptions_ + tweens_->events() + skeletons_->completions();
}

void Engine::runFrame(double newTime) {
    activityAtFrameStart_ = activity();
    const double dt = newTime - time_;
    ++frame_;
    ++processedFrames_;
    time_ = newTime;
    frameRequested_ = false;
    bool anyPhysics = false;
    for (auto& c : callbacks_)
        anyPhysics |= (c.physics && c.fn);
    const auto stepsDue = static_cast<std::int64_t>(std::floor(time_ / kPhysicsStep + kEpsilon));
    if (anyPhysics) {
        while (physicsSteps_ < stepsDue) {
            ++physicsSteps_;
            runCallbacks(true, kPhysicsStep);
        }
    }
    physicsSteps_ = stepsDue;
    runCallbacks(false, dt);
    runTimers();
    runFrameWaiters();
    tweens_->update(time_);
    skeletons_->update(time_, *this);
    std::erase_if(callbacks_, [](const Callback& c) { return !c.fn; });
    // Releasing an element may destroy others (its behaviours' destructors).
    while (!graveyard_.empty())
        std::exchange(graveyard_, {}).clear();
}

void Engine::step(double dt) {
    runFrame(time_ + dt);
}

std::int64_t Engine::nextEventFrame() const {
    const std::int64_t next = frame_ + 1;
    if (frameRequested_ || !frameWaiters_.empty() || !graveyard_.empty()) return next;
    const bool changed = activity() != activityAtFrameStart_;
    for (auto& c : callbacks_)
        if (c.fn && (c.physics || (changed && wantsFrames(c)))) return next;
    double due = std::numeric_limits<double>::infinity();
    if (!timers_.empty()) due = timers_.front().due;
    due = std::min(due, tweens_->nextEventTime(time_));
    due = std::min(due, skeletons_->nextEventTime());
    if (!std::isfinite(due)) return -1;
    // First frame of the grid whose time reaches `due`, computed as runFrame computes times.
    auto k = static_cast<std::int64_t>(std::ceil((due - kEpsilon) / frameDt_));
    while (k > next && static_cast<double>(k - 1) * frameDt_ >= due - kEpsilon)
        --k;
    while (static_cast<double>(k) * frameDt_ < due - kEpsilon)
        ++k;
    return std::max(k, next);
}

bool Engine::fastForwardStep() {
    const std::int64_t target = nextEventFrame();
    if (target < 0) return false;
    runFrameAt(target);
    return true;
}

void Engine::runFrameAt(std::int64_t target) {
    if (target > frame_ + 1) skipTo(target - 1, false);
    runFrame(static_cast<double>(target) * frameDt_);
}

void Engine::skipTo(std::int64_t frame, bool withTints) {
    // Skipped frames change nothing but the sampled tween values; bring those to where a
    // frame-by-frame run would have left them. Colours only matter to whoever looks once the
    // run stops: the frame processed next samples them anyway.
    frame_ = frame;
    time_ = static_cast<double>(frame_) * frameDt_;
    tweens_->sampleOnly(time_, withTints);
}

bool Engine::stepToward(std::int64_t endFrame, bool fastForward) {
    if (frame_ >= endFrame) return false;
    if (!fastForward) {
        runFrame(static_cast<double>(frame_ + 1) * frameDt_);
        return true;
    }
    const std::int64_t target = nextEventFrame();
    if (target < 0 || target > endFrame) {
        skipTo(endFrame, true);
        return false;
    }
    runFrameAt(target);
    return true;
}

void Engine::advance(double seconds, bool fastForward) {
    const auto endFrame = frame_ + static_cast<std::int64_t>(std::llround(seconds / frameDt_));
    while (stepToward(endFrame, fastForward)) {
    }
}

bool Engine::runUntil(const std::function<bool()>& done, double maxSeconds, bool fastForward) {
    const auto endFrame = frame_ + static_cast<std::int64_t>(std::llround(maxSeconds / frameDt_));
    while (!done())
        if (!stepToward(endFrame, fastForward)) return done();
    return true;
}

// ---- registration from awaitables ----

namespace detail {
void waitSeconds(Routine::Handle h, double s) {
    Engine::current().waitSeconds(h, s);
}
void waitFrame(Routine::Handle h) {
    Engine::current().waitFrame(h);
}
void waitUntil(Routine::Handle h, std::function<bool()> c) {
    Engine::current().waitUntil(h, std::move(c));
}
void waitRoutine(Routine::Handle h, RoutineHandle other) {
    Engine::current().waitRoutine(h, other);
}
void waitTween(Routine::Handle h, std::uint64_t id) {
    Engine::current().tweens().addWaiter(id, h.promise().self);
}
void waitAnimation(Routine::Handle h, std::uint64_t id) {
    Engine::current().skeletons().addWaiter(id, h.promise().self);
}
bool tweenActive(std::uint64_t id) {
    return Engine::current().tweens().find(id) != nullptr;
}
bool animationActive(std::uint64_t id) {
    return Engine::current().skeletons().active(id);
}
bool routineRunning(RoutineHandle other) {
    return Engine::current().running(other);
}
}  // namespace detail

}  // namespace platform
