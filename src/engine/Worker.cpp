#include "engine/Worker.h"

#include "engine/Engine.h"

namespace platform {
namespace {

// Fast-forward skips frames in which nothing waits; this waiter keeps the frames coming until
// the result has been handed over. The condition captures a plain pointer (the frame owns the
// flag): g++ 12 destroys a non-trivial temporary of a co_await expression twice.
Routine keepAwake(std::shared_ptr<bool> delivered) {
    const bool* flag = delivered.get();
    co_await waitUntil([flag] { return *flag; });
}

}  // namespace

BackgroundWorker::BackgroundWorker() : thread_([this] { run(); }) {}

BackgroundWorker::~BackgroundWorker() {
    if (Engine* engine = Engine::currentOrNull();
        engine != nullptr && engine->id() == callbackEngineId_)
        engine->removeCallback(callbackId_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        stopping_.store(true, std::memory_order_relaxed);
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWorker::postErased(std::function<void()> work, std::function<void()> then) {
    const std::uint64_t ticket = nextTicket_++;
    if (Engine* engine = Engine::currentOrNull()) {
        if (engine->id() != callbackEngineId_) {
            callbackId_ = engine->addInputCallback([this](double) { drain(); });
            callbackEngineId_ = engine->id();
        }
        auto delivered = std::make_shared<bool>(false);
        pending_.emplace(ticket, Pending{engine->id(), std::move(then), delivered});
        engine->start(keepAwake(delivered), nullptr);
    }
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(ticket, std::move(work));
    }
    wake_.notify_one();
}

void BackgroundWorker::run() {
    for (;;) {
        std::function<void()> job;
        std::uint64_t ticket = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            ticket = queue_.front().first;
            job = std::move(queue_.front().second);
            queue_.pop_front();
            ++running_;
        }
        try {
            job();
        } catch (...) {
            // The result stays empty: the continuation is dropped, the worker goes on.
        }
        job = nullptr;  // what the work captured is released here, on the worker
        {
            std::lock_guard lock(mutex_);
            --running_;
            finished_.push_back(ticket);
            if (queue_.empty() && running_ == 0) idle_.notify_all();
        }
    }
}

void BackgroundWorker::drain() {
    std::deque<std::uint64_t> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    if (done.empty()) return;
    const Engine* engine = Engine::currentOrNull();
    const std::uint64_t engineId = engine != nullptr ? engine->id() : 0;
    for (std::uint64_t ticket : done) {
        auto it = pending_.find(ticket);
        if (it == pending_.end()) continue;
        Pending p = std::move(it->second);
        pending_.erase(it);
        *p.delivered = true;
        // A result of an engine that is gone would reach objects that are gone with it.
        if (p.engineId == engineId) p.then();
    }
}

bool BackgroundWorker::waitIdle(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, bound, [this] { return queue_.empty() && running_ == 0; });
}

}  // namespace platform
