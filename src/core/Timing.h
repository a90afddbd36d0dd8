#pragma once
// The match's time as data: the timing tables of the game speeds and the 60 Hz frame grid with
// the engine's end rules, so a match played without a scene still knows on which frame each of
// its actions ends.
//
// Rules of the grid (the engine's, reproduced exactly): frame f is at time f * (1/60). A wait of
// s seconds begun in frame f ends in the first later frame whose time is within a microsecond of
// time(f) + s; a dice play-through ends the same way; a tween begun in frame f ends in the first
// frame whose time minus time(f) is at least its duration, with no tolerance.
#include <array>
#include <cstdint>
#include <vector>

namespace core {

// Seconds by game speed (Normal, Fast, Faster). Doubles: a float 0.2 lies just past the 12th
// frame of the 60 Hz grid and would cost every step of a walk one frame.
inline constexpr std::array<double, 3> kStepWait = {0.2, 0.18, 0.15};
inline constexpr std::array<double, 3> kSkullWait = {1.0, 0.7, 0.5};
inline constexpr std::array<double, 3> kMoveFromBaseWait = {0.5, 0.3, 0.2};
// The dice animation's speed factor by game speed; it lasts 1 s at factor 1.
inline constexpr std::array<float, 3> kDiceTimes = {1.0f, 1.4f, 1.8f};
inline constexpr double kDiceAnimationSeconds = 1.0;
inline constexpr double kArrivalWait = 0.2;     // from the last step to the arrival rules
inline constexpr double kComputerThinks = 0.4;  // from the dice to the computer's move
inline constexpr double kHumanChooses = 0.3;    // from the dice to the human's pieces offered
inline constexpr double kWalkBackStep = 0.06;   // a captured piece's step back, per square
// A person's waits, which only the window has (a headless human seat takes no undo and rolls at
// once): the undo window after a move with its countdown a second a figure, and the automatic
// roll's delay.
inline constexpr double kUndoWindow = 2.0;
inline constexpr double kUndoCountdownStep = 1.0;
inline constexpr double kAutoRollDelay = 0.05;

// Game speed as an index into the tables; anything outside 0..2 is clamped.
constexpr std::size_t speedSlot(int speed) {
    return static_cast<std::size_t>(speed < 0 ? 0 : speed > 2 ? 2 : speed);
}

// The length of a captured piece's walk back over `squares` squares, summed step by step as the
// tween sequence sums it.
constexpr double sumOfWalkBackSteps(int squares) {
    double d = 0.0;
    for (int i = 0; i < squares; ++i)
        d = d + kWalkBackStep;
    return d;
}
double walkBackSeconds(int squares);

class FrameGrid {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kTolerance = 1e-6;

    static double timeOf(std::int64_t frame) { return static_cast<double>(frame) * kFrame; }
    // The frame in which a wait (or a dice play-through) of `seconds` begun in `frame` ends.
    static std::int64_t afterWait(std::int64_t frame, double seconds);
    // The frame in which a tween of `seconds` begun in `frame` ends.
    static std::int64_t afterTween(std::int64_t frame, double seconds);
};

// A wait of a fixed length with its frames resolved once: below MatchTime::kSteadyWaits a wait
// lasts the same number of frames wherever it starts.
struct FixedWait {
    double seconds = 0;
    std::int64_t frames = 0;
    static FixedWait of(double seconds) { return {seconds, FrameGrid::afterWait(0, seconds)}; }
};
// The fixed waits of a computer match at one game speed.
struct SpeedWaits {
    FixedWait dice;            // the dice animation
    FixedWait computerThinks;  // from the dice to the computer's move
    FixedWait humanChooses;    // from the dice to the human's pieces offered
    FixedWait step;            // one step of a walk
    FixedWait arrival;         // from the last step to the arrival rules
};
// By game speed (clamped like speedSlot), resolved on first use.
const SpeedWaits& speedWaits(int speed);

// A match's timed actions in the order they happen, resolved on the grid from any start frame.
//
// A wait lasts the same number of frames wherever it starts below kSteadyWaits: its tolerance
// dwarfs the rounding of frame times there, and none of the waits ends near a tolerance's edge.
// A tween's frames depend on where it starts (no tolerance), so only tweens need the start frame:
// below that bound the waits between tweens are summed as they are recorded. Every span is kept
// too, for starts past the bound, unless the owner says it will not need them.
class MatchTime {
  public:
    // Frame times there are exact to a few 1e-7 s, well inside the tolerance; a wait first
    // starts to vary near 2^40.
    static constexpr std::int64_t kSteadyWaits = std::int64_t{1} << 36;  // about 36 years

    enum class Kind : std::uint8_t { Wait, Tween };
    struct Span {
        double seconds;
        Kind kind;
    };

    void clear();
    void wait(double seconds) { wait(FixedWait::of(seconds)); }
    void wait(const FixedWait& w) { wait(w, 1); }
    // `times` waits of `w` one after the other (the steps of a walk).
    void wait(const FixedWait& w, int times) {
        events_ += static_cast<std::size_t>(times);
        if (keepSpans_)
            for (int i = 0; i < times; ++i)
                spans_.push_back({w.seconds, Kind::Wait});
        tailFrames_ += w.frames * times;
    }
    void tween(double seconds);
    // Whether every span is kept (the default). Without them the match resolves only from start
    // frames below kSteadyWaits / 2; clear() keeps the choice.
    void keepSpans(bool keep) { keepSpans_ = keep; }
    bool resolvesFrom(std::int64_t startFrame) const {
        return keepSpans_ || startFrame < kSteadyWaits / 2;
    }
    const std::vector<Span>& spans() const { return spans_; }
    // Waits and tweens recorded, kept or not.
    std::size_t events() const { return events_; }
    // The frame the last action ends in, starting at `startFrame` (one it resolves from).
    std::int64_t endFrame(std::int64_t startFrame) const;

  private:
    struct Run {
        std::int64_t waitFrames;  // the waits before the tween
        double tweenSeconds;
    };
    std::vector<Span> spans_;
    std::vector<Run> runs_;
    std::int64_t tailFrames_ = 0;  // the waits after the last tween
    std::size_t events_ = 0;
    bool keepSpans_ = true;
};

}  // namespace core
