#pragma once
// A background thread for slow work (network, disk) whose results come back to the main loop.
// Work runs on the worker; its continuation runs on the main thread from a frame callback of the
// engine that was current when the work was posted. Results cross threads only through a
// mutex-guarded queue; continuations never leave the main thread, so game objects they capture
// are never touched or destroyed on the worker.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

namespace platform {

class BackgroundWorker {
  public:
    BackgroundWorker();
    ~BackgroundWorker();  // stops and joins; work not yet started is dropped
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Main thread only. `work` must capture plain data only: it runs and is destroyed on the
    // worker. `then` gets the result on the main loop. With no current engine, or when the
    // engine is replaced before the result arrives, `then` is dropped unrun.
    template <class Result>
    void post(std::function<Result()> work, std::function<void(Result&&)> then) {
        auto box = std::make_shared<std::optional<Result>>();
        postErased([work = std::move(work), box] { box->emplace(work()); },
                   [then = std::move(then), box] {
                       if (then && box->has_value()) then(std::move(**box));
                   });
    }

    // True once the worker is shutting down; long work polls it to give up early.
    bool stopping() const { return stopping_.load(std::memory_order_relaxed); }

    // Tests and tools only, never the game thread: blocks until no work is queued or running,
    // for at most `bound`. Returns whether the worker went idle.
    bool waitIdle(std::chrono::milliseconds bound);

    // Main thread: results waiting for their continuation, and continuations not yet run.
    std::size_t pendingCount() const { return pending_.size(); }

  private:
    struct Pending {
        std::uint64_t engineId;
        std::function<void()> then;
        std::shared_ptr<bool> delivered;  // read by the keep-awake routine, main thread only
    };

    void postErased(std::function<void()> work, std::function<void()> then);
    void run();
    void drain();  // frame callback

    // Shared with the worker thread, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::uint64_t, std::function<void()>>> queue_;
    std::deque<std::uint64_t> finished_;
    int running_ = 0;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};

    // Main thread only.
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::uint64_t nextTicket_ = 1;
    std::uint64_t callbackEngineId_ = 0;
    int callbackId_ = 0;

    std::thread thread_;  // last: starts after every other member exists
};

}  // namespace platform
