#pragma once
// Tweens: values of elements animated over time. Every value is sampled from the clock, never
// accumulated per frame, so a tween gives the same value at the same time however often it was
// sampled. Sequences chain tweens (append) or run them together (join); a sequence's ease (Linear
// unless set) shapes its whole timeline.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutBounce,
};
constexpr Ease kDefaultEase = Ease::OutQuad;

// The standard names ("Linear", "OutSine", "InOutQuad", ...); unknown names give nothing.
std::optional<Ease> easeByName(std::string_view name);
float applyEase(Ease ease, float t);

enum class LoopType { Restart, Yoyo };
constexpr int kNoTweenId = -2147483647 - 1;

struct TweenData;

// Names one tween owned by the engine. Calls on a finished or killed tween do nothing.
class TweenRef {
  public:
    TweenRef() = default;
    explicit TweenRef(std::uint64_t serial) : serial_(serial) {}

    std::uint64_t serial() const { return serial_; }
    bool active() const;
    explicit operator bool() const { return active(); }

    TweenRef& setEase(Ease ease);
    TweenRef& setEase(std::string_view name);  // unknown names keep the default
    TweenRef& setId(int id);
    TweenRef& setDelay(double seconds);
    TweenRef& setLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    TweenRef& onStart(std::function<void()> fn);
    TweenRef& onComplete(std::function<void()> fn);
    void kill();
    // Seconds from the tween's start to its end, delay and loops included (-1: endless).
    double totalDuration() const;

  protected:
    TweenData* data() const;
    std::uint64_t serial_ = 0;
};

class SequenceRef : public TweenRef {
  public:
    SequenceRef() = default;
    explicit SequenceRef(std::uint64_t serial) : TweenRef(serial) {}

    SequenceRef& append(TweenRef tween);             // after everything so far
    SequenceRef& join(TweenRef tween);               // with the last appended one
    SequenceRef& insert(double at, TweenRef tween);  // at a time of its own
    SequenceRef& appendInterval(double seconds);
    SequenceRef& appendCallback(std::function<void()> fn);
};

namespace tween {
TweenRef move(Element& e, Vec2 world, double duration);
TweenRef moveX(Element& e, float worldX, double duration);
TweenRef moveY(Element& e, float worldY, double duration);
TweenRef moveLocal(Element& e, Vec2 local, double duration);
TweenRef moveLocalX(Element& e, float localX, double duration);
TweenRef moveLocalY(Element& e, float localY, double duration);
TweenRef scale(Element& e, Vec2 to, double duration);
TweenRef scale(Element& e, float to, double duration);
// Springs the scale out by `punch` and back, `vibrato` oscillations a second; elasticity 0..1 is
// how far it swings back past the start.
TweenRef punchScale(Element& e, Vec2 punch, double duration, int vibrato = 10,
                    float elasticity = 1.0f);
TweenRef rotate(Element& e, float degrees, double duration);
TweenRef pictureColor(Element& e, Color to, double duration);
// Fades change the alpha only, so they run alongside colour tweens.
TweenRef pictureFade(Element& e, float alpha, double duration);
TweenRef labelColor(Element& e, Color to, double duration);
TweenRef labelFade(Element& e, float alpha, double duration);
// Types `text` over the old one; with `scrambleNumerals` the part not yet typed shows digits.
TweenRef text(Element& e, std::string text, double duration, bool scrambleNumerals = false);
TweenRef value(float from, float to, double duration, std::function<void(float)> setter);
SequenceRef sequence();

// Kills every tween carrying the numeric id; returns how many.
int kill(int id);
bool isTweening(int id);
void killTarget(const Element& e);
}  // namespace tween

inline WaitTween waitFor(TweenRef t) {
    return {t.serial()};
}

// The tween list of one engine; game code uses the functions above.
class TweenEngine {
  public:
    explicit TweenEngine(class Engine& engine);
    ~TweenEngine();

    TweenData* find(std::uint64_t serial) const;
    // A blank tween, from the spares of finished ones when there are any.
    std::unique_ptr<TweenData> acquire();
    TweenRef add(std::unique_ptr<TweenData> data);
    void update(double now);
    // Samples every running tween at `now` without firing anything (fast-forward catch-up).
    // Without `withTints`, tweens that only change colours are left to the next processed frame:
    // game code never reads a colour back, it only draws it.
    void sampleOnly(double now, bool withTints = true);
    // The earliest time at which a tween starts, completes or calls back; infinity when none.
    double nextEventTime(double now) const;
    int kill(int id);
    bool anyWithId(int id) const;
    // Kills every tween that animates `e`, a sequence as a whole when one of its parts does.
    void killTarget(const Element& e);
    void kill(TweenData& data);
    void addWaiter(std::uint64_t serial, RoutineHandle routine);
    // Moves a top-level tween that has not started out of the list, for a sequence to own.
    std::unique_ptr<TweenData> takeForSequence(std::uint64_t serial);
    std::size_t size() const;  // top-level tweens alive
    std::uint64_t completions() const { return completions_; }
    // Starts, completions and callbacks fired so far: lets the clock see that something happened.
    std::uint64_t events() const { return events_; }

  private:
    void unindex(const TweenData& data);
    void recycle(std::unique_ptr<TweenData> data);
    static constexpr std::size_t kSpareLimit = 256;
    class Engine& engine_;
    std::vector<std::unique_ptr<TweenData>> tweens_;
    // Every tween alive, parts included, by serial; entries of finished ones are null until swept.
    std::vector<std::pair<std::uint64_t, TweenData*>> index_;
    std::vector<std::unique_ptr<TweenData>> spare_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t completions_ = 0;
    std::uint64_t events_ = 0;
};

}  // namespace platform
