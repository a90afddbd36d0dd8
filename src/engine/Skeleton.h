#pragma once
// Skeletal animation, reduced to what the game needs: data sets of named animations with their
// lengths, played once on a track at a speed factor, with a completion event. The front end
// draws the pose from the animation's progress.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace platform {

class Element;

struct SkeletonData {
    struct Animation {
        std::string name;
        double duration = 1.0;
    };
    std::string name;
    std::vector<Animation> animations;

    const Animation* find(const std::string& animationName) const;
};

class SkeletonAnimation {
  public:
    explicit SkeletonAnimation(Element& owner) : owner_(&owner) {}

    const SkeletonData* data() const { return data_; }
    void setData(const SkeletonData* data) { data_ = data; }
    // Rebuilds from the data set: tracks cleared, rest pose.
    void initialize();
    void setToSetupPose() { atRest_ = true; }
    void clearTracks();

    // Plays `animation` once on `track` at `speed`; returns the play-through's id (0 when the
    // data set has no such animation).
    std::uint64_t play(int track, const std::string& animation, double speed = 1.0);
    bool isPlaying() const;
    // 0..1 through the current play-through (1 once it ended); drawing reads this.
    double progress(double now) const;
    const std::string& currentAnimation() const { return current_; }
    bool atRest() const { return atRest_; }
    std::uint64_t currentEntry() const { return entry_; }

  private:
    friend class SkeletonEngine;
    Element* owner_;
    const SkeletonData* data_ = nullptr;
    std::string current_;
    std::uint64_t entry_ = 0;
    double start_ = 0.0;
    double end_ = 0.0;
    bool atRest_ = true;
};

inline WaitAnimation waitFor(const SkeletonAnimation& s) {
    return {s.currentEntry()};
}

// The play-throughs in progress in one engine.
class SkeletonEngine {
  public:
    std::uint64_t begin(SkeletonAnimation& s, double now, double end);
    void cancel(std::uint64_t entry);
    void forget(const SkeletonAnimation& s);
    bool active(std::uint64_t entry) const;
    void addWaiter(std::uint64_t entry, RoutineHandle routine);
    void update(double now, class Engine& engine);
    double nextEventTime() const;
    std::uint64_t completions() const { return completions_; }

  private:
    struct Entry {
        std::uint64_t id;
        SkeletonAnimation* skeleton;
        double end;
        std::vector<RoutineHandle> waiters;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t completions_ = 0;
};

}  // namespace platform
