#include "core/Timing.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {
// Every walk back a piece on the board can make, summed once (the same sums, made at compile
// time).
constexpr int kLongestWalkBack = 64;
constexpr std::array<double, kLongestWalkBack + 1> kWalkBacks = [] {
    std::array<double, kLongestWalkBack + 1> t{};
    for (int i = 0; i <= kLongestWalkBack; ++i)
        t[static_cast<std::size_t>(i)] = sumOfWalkBackSteps(i);
    return t;
}();
}  // namespace

double walkBackSeconds(int squares) {
    if (squares >= 0 && squares <= kLongestWalkBack)
        return kWalkBacks[static_cast<std::size_t>(squares)];
    return sumOfWalkBackSteps(squares);
}

namespace {
// A frame a little before the one asked for; the callers step forward from it.
std::int64_t estimate(std::int64_t frame, double seconds) {
    // For 0.2 s this gives 11 frames on, and the callers step to 12. It must not lie past the true
    // end, as they only step up.
    return frame + std::max<std::int64_t>(0, static_cast<std::int64_t>(seconds * 60.0) - 1);
}
}  // namespace

std::int64_t FrameGrid::afterWait(std::int64_t frame, double seconds) {
    const double due = timeOf(frame) + std::max(0.0, seconds);
    // Even a zero wait takes one frame, whereas a zero tween ends in the frame it began.
    std::int64_t k = std::max(frame + 1, estimate(frame, seconds));
    while (!(due <= timeOf(k) + kTolerance))
        ++k;
    return k;
}

std::int64_t FrameGrid::afterTween(std::int64_t frame, double seconds) {
    const double created = timeOf(frame);
    std::int64_t k = estimate(frame, seconds);
    while (!(timeOf(k) - created >= seconds))
        ++k;
    return k;
}

const SpeedWaits& speedWaits(int speed) {
    static const std::array<SpeedWaits, 3> kWaits = [] {
        std::array<SpeedWaits, 3> w{};
        for (std::size_t s = 0; s < w.size(); ++s)
            w[s] = {FixedWait::of(kDiceAnimationSeconds / static_cast<double>(kDiceTimes[s])),
                    FixedWait::of(kComputerThinks), FixedWait::of(kHumanChooses),
                    FixedWait::of(kStepWait[s]), FixedWait::of(kArrivalWait)};
        return w;
    }();
    return kWaits[speedSlot(speed)];
}

void MatchTime::clear() {
    spans_.clear();
    runs_.clear();
    tailFrames_ = 0;
    events_ = 0;
}

void MatchTime::tween(double seconds) {
    ++events_;
    if (keepSpans_) spans_.push_back({seconds, Kind::Tween});
    runs_.push_back({tailFrames_, seconds});
    tailFrames_ = 0;
}

std::int64_t MatchTime::endFrame(std::int64_t startFrame) const {
    std::int64_t f = startFrame;
    // A match lasts far less than the margin left below the bound (hours, not years).
    if (startFrame < kSteadyWaits / 2) {
        for (const Run& r : runs_)
            f = FrameGrid::afterTween(f + r.waitFrames, r.tweenSeconds);
        return f + tailFrames_;
    }
    for (const Span& s : spans_)
        f = s.kind == Kind::Wait ? FrameGrid::afterWait(f, s.seconds)
                                 : FrameGrid::afterTween(f, s.seconds);
    return f;
}

}  // namespace core
