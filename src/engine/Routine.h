#pragma once
// Timed routines: C++20 coroutines resumed by the engine's frame loop. A routine belongs to a
// behaviour, which starts and stops it through a `RoutineHandle`.
//
//   Routine Piece::Step(int dice) {
//       for (int i = 1; i <= dice; ++i) {
//           co_await waitSeconds(stepWait());
//           ...
//       }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// Names one started routine. Stale handles (of finished or stopped routines) are harmless.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 = no routine

    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
  public:
    struct promise_type {
        RoutineHandle self;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over to the engine.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

class Tween;
class SkeletonTrack;

namespace detail {
// Registration of a suspended routine with the current engine; defined in Engine.cpp.
void waitSeconds(Routine::Handle h, double seconds);
void waitFrame(Routine::Handle h);
void waitUntil(Routine::Handle h, std::function<bool()> condition);
void waitTween(Routine::Handle h, std::uint64_t tweenId);
void waitAnimation(Routine::Handle h, std::uint64_t animationId);
void waitRoutine(Routine::Handle h, RoutineHandle other);
bool tweenActive(std::uint64_t tweenId);
bool animationActive(std::uint64_t animationId);
bool routineRunning(RoutineHandle other);
}  // namespace detail

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::waitSeconds(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::waitFrame(h); }
    void await_resume() const noexcept {}
};

// Tested once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::waitUntil(h, std::move(condition)); }
    void await_resume() const noexcept {}
};

// Resumes when the tween completes or is killed.
struct WaitTween {
    std::uint64_t tweenId;
    bool await_ready() const { return !detail::tweenActive(tweenId); }
    void await_suspend(Routine::Handle h) const { detail::waitTween(h, tweenId); }
    void await_resume() const noexcept {}
};

// Resumes when a skeletal animation's play-through ends (or it is cleared).
struct WaitAnimation {
    std::uint64_t animationId;
    bool await_ready() const { return !detail::animationActive(animationId); }
    void await_suspend(Routine::Handle h) const { detail::waitAnimation(h, animationId); }
    void await_resume() const noexcept {}
};

// Resumes when another routine has finished or was stopped.
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const { return !detail::routineRunning(other); }
    void await_suspend(Routine::Handle h) const { detail::waitRoutine(h, other); }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) {
    return {seconds};
}
inline WaitFrame waitFrame() {
    return {};
}
inline WaitUntil waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}
inline WaitRoutine waitFor(RoutineHandle routine) {
    return {routine};
}

}  // namespace platform
