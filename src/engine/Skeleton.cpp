#include "engine/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"

namespace platform {

const SkeletonData::Animation* SkeletonData::find(const std::string& animationName) const {
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

void SkeletonAnimation::initialize() {
    clearTracks();
    atRest_ = true;
}

void SkeletonAnimation::clearTracks() {
    if (entry_ != 0) {
        if (auto* engine = Engine::currentOrNull()) engine->skeletons().cancel(entry_);
    }
    entry_ = 0;
    current_.clear();
}

std::uint64_t SkeletonAnimation::play(int /*track*/, const std::string& animation, double speed) {
    clearTracks();
    const SkeletonData::Animation* a = data_ ? data_->find(animation) : nullptr;
    if (a == nullptr || speed <= 0) return 0;
    auto& engine = Engine::current();
    current_ = animation;
    atRest_ = false;
    start_ = engine.time();
    end_ = start_ + a->duration / speed;
    entry_ = engine.skeletons().begin(*this, start_, end_);
    return entry_;
}

bool SkeletonAnimation::isPlaying() const {
    auto* engine = Engine::currentOrNull();
    return entry_ != 0 && engine != nullptr && engine->skeletons().active(entry_);
}

double SkeletonAnimation::progress(double now) const {
    if (current_.empty()) return atRest_ ? 0.0 : 1.0;
    if (end_ <= start_) return 1.0;
    return std::clamp((now - start_) / (end_ - start_), 0.0, 1.0);
}

std::uint64_t SkeletonEngine::begin(SkeletonAnimation& s, double /*now*/, double end) {
    entries_.push_back({nextId_, &s, end, {}});
    return nextId_++;
}

void SkeletonEngine::cancel(std::uint64_t entry) {
    auto* engine = Engine::currentOrNull();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id != entry) continue;
        if (engine)
            for (auto w : it->waiters)
                engine->wakeNextFrame(w);
        entries_.erase(it);
        return;
    }
}

void SkeletonEngine::forget(const SkeletonAnimation& s) {
    auto* engine = Engine::currentOrNull();
    std::erase_if(entries_, [&](Entry& e) {
        if (e.skeleton != &s) return false;
        if (engine)
            for (auto w : e.waiters)
                engine->wakeNextFrame(w);
        return true;
    });
}

bool SkeletonEngine::active(std::uint64_t entry) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == entry; });
}

void SkeletonEngine::addWaiter(std::uint64_t entry, RoutineHandle routine) {
    for (auto& e : entries_)
        if (e.id == entry) {
            e.waiters.push_back(routine);
            return;
        }
    if (auto* engine = Engine::currentOrNull()) engine->wakeNextFrame(routine);
}

void SkeletonEngine::update(double now, Engine& engine) {
    // Completed play-throughs leave the list before anyone resumes, so a resumed routine may
    // start the next one at once.
    std::vector<Entry> done;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->end <= now + 1e-6) {  // the engine's tolerance: float lengths end on their frame
            done.push_back(std::move(*it));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    completions_ += done.size();
    for (auto& e : done)
        for (auto w : e.waiters)
            engine.resume(w);
}

double SkeletonEngine::nextEventTime() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : entries_)
        best = std::min(best, e.end);
    return best;
}

}  // namespace platform
