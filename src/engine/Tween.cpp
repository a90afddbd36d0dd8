#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/Engine.h"

namespace platform {

enum class TweenKind {
    Move,
    MoveX,
    MoveY,
    MoveLocal,
    MoveLocalX,
    MoveLocalY,
    Scale,
    Punch,
    Rotate,
    PictureColor,
    LabelColor,
    Text,
    Value,
    Callback,
    Interval,
    Sequence,
};

// The plain values of a tween: blanked in one assignment when a finished tween is reused.
struct TweenSettings {
    std::uint64_t serial = 0;
    int id = kNoTweenId;
    TweenKind kind = TweenKind::Value;
    Element* target = nullptr;
    struct TweenData* parent = nullptr;  // the sequence owning it
    Vec2 fromV, toV;
    float fromF = 0, toF = 0;
    Color fromC, toC;
    bool alphaOnly = false;
    bool scramble = false;
    int vibrato = 10;
    float elasticity = 1.0f;
    double duration = 0.0;  // one loop
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    double createdAt = 0.0;  // top level: the clock when it was made
    bool started = false;    // top level: its delay has passed and onStart fired
    bool captured = false;   // its start values have been taken
    bool killed = false;     // killed or, at top level, completed
    // Sequences: where the last sample left the timeline.
    double lastAppendOffset = 0.0;
    int round = 0;
    double last = -1.0;
    bool partsCaptured = false;  // sequences: every part's start values were taken at its start
};
static_assert(std::is_trivially_copyable_v<TweenSettings>);

struct TweenData : TweenSettings {
    struct Child {
        double offset = 0.0;
        std::unique_ptr<TweenData> tween;
        bool started = false;    // in the present round
        bool completed = false;  // in the present round
    };

    std::string fromS, toS;
    std::function<void(float)> setter;
    std::function<void()> onStart, onComplete;
    std::vector<RoutineHandle> waiters;
    std::vector<Child> children;  // sequences: the parts

    // Back to a blank tween, keeping the storage of the texts and lists.
    void reset() {
        static_cast<TweenSettings&>(*this) = TweenSettings{};
        fromS.clear();
        toS.clear();
        setter = nullptr;
        onStart = nullptr;
        onComplete = nullptr;
        waiters.clear();
        children.clear();
    }

    // Delay plus every loop; infinite for endless loops.
    double total() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + duration * loops;
    }
    bool alive() const {
        for (const TweenData* t = this; t != nullptr; t = t->parent)
            if (t->killed) return false;
        return true;
    }
};

namespace {

constexpr float kPi = 3.14159265358979f;

float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
    if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
    return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}

void capture(TweenData& t) {
    if (t.captured) return;
    t.captured = true;
    Element* e = t.target;
    if (e == nullptr) return;
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::MoveX:
        case TweenKind::MoveY:
            t.fromV = e->worldPosition();
            break;
        case TweenKind::MoveLocal:
        case TweenKind::MoveLocalX:
        case TweenKind::MoveLocalY:
            t.fromV = e->localPosition;
            break;
        case TweenKind::Scale:
        case TweenKind::Punch:
            t.fromV = e->scale;
            break;
        case TweenKind::Rotate:
            t.fromF = e->rotation;
            break;
        case TweenKind::PictureColor:
            if (e->picture) t.fromC = e->picture->color;
            break;
        case TweenKind::LabelColor:
            if (e->label) t.fromC = e->label->color;
            break;
        case TweenKind::Text:
            if (e->label) t.fromS = e->label->text;
            break;
        default:
            break;
    }
}

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string utf8Suffix(const std::string& s, std::size_t fromChar) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == fromChar) return s.substr(i);
            ++chars;
        }
    }
    return {};
}

std::string textAt(const TweenData& t, float p, double now) {
    const std::size_t total = utf8Length(t.toS);
    // Overshooting eases leave 0..1; a negative count would wrap.
    const auto shown =
        static_cast<std::size_t>(std::floor(std::clamp(p, 0.0f, 1.0f) * static_cast<float>(total)));
    std::string out = utf8Truncate(t.toS, shown);
    if (shown >= total) return out;
    if (t.scramble) {
        // Digits from a hash of the tween and the frame time: the same at the same moment.
        std::uint64_t x = t.serial * 0x9E3779B97F4A7C15ull ^
                          static_cast<std::uint64_t>(std::llround(now * 1000.0));
        for (std::size_t i = shown; i < total; ++i) {
            x ^= x >> 33;
            x *= 0xFF51AFD7ED558CCDull;
            x ^= x >> 29;
            out.push_back(static_cast<char>('0' + x % 10));
        }
    } else {
        out += utf8Suffix(t.fromS, shown);
    }
    return out;
}

Color colorAt(const TweenData& t, Color present, float p) {
    if (!t.alphaOnly) return lerp(t.fromC, t.toC, p);
    present.a = lerp(t.fromC.a, t.toC.a, p);
    return present;
}

// Writes the value at progress `raw` (0..1 of one loop, before the ease) to the target.
void apply(TweenData& t, float raw, double now) {
    Element* e = t.target;
    const float p = applyEase(t.ease, raw);
    switch (t.kind) {
        case TweenKind::Move:
            if (e) e->setWorldPosition(lerp(t.fromV, t.toV, p));
            break;
        case TweenKind::MoveX:
            if (e) e->setWorldPosition({lerp(t.fromV.x, t.toF, p), e->worldPosition().y});
            break;
        case TweenKind::MoveY:
            if (e) e->setWorldPosition({e->worldPosition().x, lerp(t.fromV.y, t.toF, p)});
            break;
        case TweenKind::MoveLocal:
            if (e) e->localPosition = lerp(t.fromV, t.toV, p);
            break;
        case TweenKind::MoveLocalX:
            if (e) e->localPosition.x = lerp(t.fromV.x, t.toF, p);
            break;
        case TweenKind::MoveLocalY:
            if (e) e->localPosition.y = lerp(t.fromV.y, t.toF, p);
            break;
        case TweenKind::Scale:
            if (e) e->scale = lerp(t.fromV, t.toV, p);
            break;
        case TweenKind::Punch:
            if (e) {
                // A damped spring: `vibrato` swings a second, shrinking to nothing at the end.
                const float swings = std::max(1.0f, static_cast<float>(t.vibrato * t.duration));
                float wave = std::sin(p * swings * kPi) * (1.0f - p);
                if (wave < 0) wave *= t.elasticity;
                e->scale = t.fromV + t.toV * wave;
            }
            break;
        case TweenKind::Rotate:
            if (e) e->rotation = lerp(t.fromF, t.toF, p);
            break;
        case TweenKind::PictureColor:
            if (e && e->picture) e->picture->color = colorAt(t, e->picture->color, p);
            break;
        case TweenKind::LabelColor:
            if (e && e->label) e->label->color = colorAt(t, e->label->color, p);
            break;
        case TweenKind::Text:
            if (e && e->label) e->label->text = textAt(t, p, now);
            break;
        case TweenKind::Value:
            if (t.setter) t.setter(lerp(t.fromF, t.toF, p));
            break;
        default:
            break;
    }
}

// One sampling pass over a top-level tween.
struct Pass {
    double now;
    bool quiet;                       // fast-forward catch-up: values only
    const TweenData* root;            // stop when a callback killed it
    std::uint64_t* events;            // counts what was fired
    std::vector<RoutineHandle> wake;  // waiters of parts that completed
};

void fire(Pass& pass, std::function<void()>& fn) {
    if (pass.quiet || !fn) return;
    ++*pass.events;
    // Held apart while it runs: the callback may give its tween a new one.
    auto held = std::move(fn);
    held();
    if (!fn) fn = std::move(held);
}

// Samples `t` at `elapsed` seconds past its start (its delay included). Returns true once it has
// run to its end.
bool sample(TweenData& t, double elapsed, Pass& pass);

bool backwardRound(const TweenData& s, int round) {
    return s.loopType == LoopType::Yoyo && round % 2 == 1;
}

// Timeline position where a round begins (end = false) or ends (end = true).
double roundEdge(const TweenData& s, int round, bool end) {
    return end != backwardRound(s, round) ? s.duration : 0.0;
}

void resetParts(TweenData& s) {
    for (auto& c : s.children) {
        c.started = c.completed = false;
        if (c.tween->kind == TweenKind::Sequence) {
            c.tween->round = 0;
            c.tween->last = -1.0;
            resetParts(*c.tween);
        }
    }
}

void enterRound(TweenData& s, int round, bool forwardInTime) {
    resetParts(s);
    s.round = round;
    // Just outside the edge time enters by, so that parts sitting on that edge are reached.
    s.last = roundEdge(s, round, !forwardInTime) > 0 ? s.duration + 1.0 : -1.0;
}

// Moves the timeline from where the last sample left it to `to`, sampling every part the move
// passes over; a part already passed is left alone, so it does not overwrite later changes.
void sweep(TweenData& s, double to, Pass& pass) {
    const double from = s.last;
    s.last = to;
    const bool up = to >= from;
    for (std::size_t i = 0; i < s.children.size(); ++i) {  // by index: callbacks may append
        if (pass.root->killed) return;
        TweenData& part = *s.children[i].tween;
        const double o = s.children[i].offset;
        const double span = part.total();
        const bool touched = up ? (to >= o && from < o + span) : (to <= o + span && from > o);
        if (part.killed || !touched) continue;
        if (!s.children[i].started) {
            s.children[i].started = true;
            fire(pass, part.onStart);
        }
        sample(part, std::clamp(to - o, 0.0, span), pass);
        const bool reached = up ? to >= o + span : to <= o;
        if (reached && !s.children[i].completed) {
            s.children[i].completed = true;
            fire(pass, part.onComplete);
            if (!pass.quiet) {
                pass.wake.insert(pass.wake.end(), part.waiters.begin(), part.waiters.end());
                part.waiters.clear();
            }
        }
    }
}

void sampleSequence(TweenData& s, int round, double pos, Pass& pass) {
    if (round != s.round) {
        // Leave the present round by the edge time passes, and play the round before the new
        // one in full when rounds were skipped: a yoyo's parts must rest where that round ends.
        const bool up = round > s.round;
        sweep(s, roundEdge(s, s.round, up), pass);
        if (std::abs(round - s.round) > 1) {
            enterRound(s, round + (up ? -1 : 1), up);
            sweep(s, roundEdge(s, s.round, up), pass);
        }
        enterRound(s, round, up);
    }
    sweep(s, pos, pass);
}

// A sequence takes the start values of all its parts when it starts: a part that follows another
// on the same element starts where that one ends, any other part from the value at the start.
// Parts then need no frame of their own to begin on, so fast-forward only stops where a part
// calls back. Sequences holding other sequences or free values keep taking them part by part.
void captureParts(TweenData& s, Pass& pass) {
    s.partsCaptured = true;
    for (auto& c : s.children)
        if (c.tween->kind == TweenKind::Sequence || c.tween->kind == TweenKind::Value) return;
    struct Saved {
        Element* e;
        Vec2 position, scale;
        float rotation;
        Color picture, label;
        std::string text;
    };
    std::vector<Saved> saved;
    for (auto& c : s.children) {
        Element* e = c.tween->target;
        if (e == nullptr ||
            std::any_of(saved.begin(), saved.end(), [e](const Saved& v) { return v.e == e; }))
            continue;
        saved.push_back(
            {e, e->localPosition, e->scale, e->rotation, e->picture ? e->picture->color : Color{},
             e->label ? e->label->color : Color{}, e->label ? e->label->text : std::string{}});
    }
    std::vector<TweenData::Child*> order;
    for (auto& c : s.children)
        order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->offset < b->offset; });
    Pass dry{pass.now, true, pass.root, pass.events, {}};
    for (auto* c : order) {
        capture(*c->tween);
        if (c->tween->target != nullptr && std::isfinite(c->tween->total()))
            sample(*c->tween, c->tween->total(), dry);
    }
    for (auto& v : saved) {
        v.e->localPosition = v.position;
        v.e->scale = v.scale;
        v.e->rotation = v.rotation;
        if (v.e->picture) v.e->picture->color = v.picture;
        if (v.e->label) {
            v.e->label->color = v.label;
            v.e->label->text = v.text;
        }
    }
}

bool sample(TweenData& t, double elapsed, Pass& pass) {
    if (elapsed < t.delay) return false;
    capture(t);
    const double d = t.duration;
    const double run = elapsed - t.delay;
    const bool ended = t.loops >= 0 && run >= d * t.loops;
    int round = 0;
    double local = d;
    if (ended) {
        round = std::max(0, t.loops - 1);
    } else if (t.loops == 1) {
        local = run;  // a single round: no division needed
    } else if (d > 0) {
        round = static_cast<int>(std::floor(run / d));
        local = std::min(run - round * d, d);
    }
    const bool backward = backwardRound(t, round);
    if (t.kind == TweenKind::Sequence) {
        if (!t.partsCaptured) captureParts(t, pass);
        double pos = backward ? d - local : local;
        if (t.ease != Ease::Linear && d > 0)
            pos = std::clamp(d * applyEase(t.ease, static_cast<float>(pos / d)), 0.0, d);
        sampleSequence(t, round, pos, pass);
    } else if (t.kind != TweenKind::Interval && t.kind != TweenKind::Callback) {
        float p = d <= 0 ? 1.0f : static_cast<float>(local / d);
        if (backward) p = 1.0f - p;
        apply(t, p, pass.now);
    }
    return ended;
}

// ---- what fast-forward must not skip ----

bool hasCallbacks(const TweenData& s) {
    for (auto& c : s.children) {
        const TweenData& t = *c.tween;
        if (t.onStart || t.onComplete || !t.waiters.empty() || t.kind == TweenKind::Callback)
            return true;
        if (t.kind == TweenKind::Sequence && hasCallbacks(t)) return true;
    }
    return false;
}

// Whether sampling part `c` may still do more than move values in the present round.
bool pending(const TweenData::Child& c) {
    const TweenData& t = *c.tween;
    if (t.killed) return false;
    if (!t.captured || (!c.started && t.onStart)) return true;
    if (c.completed) return false;
    return t.onComplete || !t.waiters.empty() || t.kind == TweenKind::Callback ||
           t.kind == TweenKind::Sequence;
}

// Lowers `best` to the next time after `now` at which a part of sequence `s` (whose elapsed time
// is 0 at `origin`) takes its first value, calls back or completes with waiters, or at which
// a round with such parts restarts.
void sequenceEvents(const TweenData& s, double origin, double now, double& best) {
    auto at = [&](double time) { best = std::min(best, std::max(time, now)); };
    const double d = s.duration;
    if (d <= 0) return;  // it all happens at once, at its completion
    const double runStart = origin + s.delay;
    const double round = std::floor(std::max(0.0, now - runStart) / d);
    if (s.loops >= 0 && round >= s.loops) return;
    const double roundStart = runStart + round * d;
    if ((s.loops < 0 || round + 1 < s.loops) && hasCallbacks(s)) at(roundStart + d);
    const bool straight =
        s.ease == Ease::Linear && !backwardRound(s, static_cast<int>(std::fmod(round, 2.0)));
    for (auto& c : s.children) {
        const TweenData& t = *c.tween;
        if (t.killed) continue;
        if (!straight) {
            // Eased or reversed timelines: no closed form for when parts are reached.
            if (pending(c)) at(now);
            continue;
        }
        const double start = roundStart + c.offset;
        if (!t.captured) at(start + t.delay);
        if (!c.started && t.onStart) at(start);
        if (!c.completed && (t.onComplete || !t.waiters.empty() || t.kind == TweenKind::Callback))
            at(start + t.total());
        if (t.kind == TweenKind::Sequence) sequenceEvents(t, start, now, best);
    }
}

TweenEngine& tweens();

std::unique_ptr<TweenData> make(TweenKind kind, Element* target, double duration) {
    auto t = tweens().acquire();
    t->kind = kind;
    t->target = target;
    t->duration = std::max(0.0, duration);
    return t;
}

TweenEngine& tweens() {
    return Engine::current().tweens();
}

bool animates(const TweenData& t, const Element& e) {
    if (t.target == &e) return true;
    return std::any_of(t.children.begin(), t.children.end(),
                       [&](auto& c) { return animates(*c.tween, e); });
}

// Where `serial` is or would be in the index: serials only grow, so it stays sorted.
template <class Index>
auto slotOf(Index& index, std::uint64_t serial) {
    return std::lower_bound(index.begin(), index.end(), serial,
                            [](const auto& entry, std::uint64_t s) { return entry.first < s; });
}

// Whether `t` changes nothing but colours, which are only ever drawn, never read back.
bool tintsOnly(const TweenData& t) {
    if (t.kind == TweenKind::PictureColor || t.kind == TweenKind::LabelColor) return true;
    return t.kind == TweenKind::Sequence && !t.children.empty() &&
           std::all_of(t.children.begin(), t.children.end(),
                       [](const auto& c) { return tintsOnly(*c.tween); });
}

// Hands every waiter below `t` (itself included) to `out`.
void collectWaiters(TweenData& t, std::vector<RoutineHandle>& out) {
    out.insert(out.end(), t.waiters.begin(), t.waiters.end());
    t.waiters.clear();
    for (auto& c : t.children)
        collectWaiters(*c.tween, out);
}

}  // namespace

// ---- easing ----

std::optional<Ease> easeByName(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> names[] = {
        {"Linear", Ease::Linear},         {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},   {"OutBack", Ease::OutBack},
        {"OutBounce", Ease::OutBounce},
    };
    for (auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::OutBounce:
            return outBounce(t);
    }
    return t;
}

// ---- TweenRef ----

TweenData* TweenRef::data() const {
    auto* engine = Engine::currentOrNull();
    return engine ? engine->tweens().find(serial_) : nullptr;
}

bool TweenRef::active() const {
    return data() != nullptr;
}

TweenRef& TweenRef::setEase(Ease ease) {
    if (auto* d = data()) d->ease = ease;
    return *this;
}
TweenRef& TweenRef::setEase(std::string_view name) {
    if (auto e = easeByName(name)) setEase(*e);
    return *this;
}
TweenRef& TweenRef::setId(int id) {
    if (auto* d = data()) d->id = id;
    return *this;
}
namespace {
// A part's timing changed: the sequences above it end where their last part does.
void refit(TweenData* part) {
    for (TweenData* s = part->parent; s != nullptr; s = s->parent) {
        s->duration = 0.0;
        for (auto& c : s->children)
            s->duration = std::max(s->duration, c.offset + c.tween->total());
    }
}
}  // namespace

TweenRef& TweenRef::setDelay(double seconds) {
    if (auto* d = data()) {
        d->delay = std::max(0.0, seconds);
        refit(d);
    }
    return *this;
}
TweenRef& TweenRef::setLoops(int loops, LoopType type) {
    if (auto* d = data()) {
        // A part of a sequence cannot loop forever: the sequence would never get past it.
        d->loops = loops < 0 && d->parent == nullptr ? -1 : std::max(1, loops);
        d->loopType = type;
        refit(d);
    }
    return *this;
}
TweenRef& TweenRef::onStart(std::function<void()> fn) {
    if (auto* d = data()) d->onStart = std::move(fn);
    return *this;
}
TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    if (auto* d = data()) d->onComplete = std::move(fn);
    return *this;
}
void TweenRef::kill() {
    if (auto* d = data()) Engine::current().tweens().kill(*d);
}
double TweenRef::totalDuration() const {
    auto* d = data();
    if (d == nullptr) return 0.0;
    return d->loops < 0 ? -1.0 : d->total();
}

// Parts leave the top-level list when they join a sequence; their serials stay findable so that
// the builder calls above still reach them. Timing set on a part later moves the sequence's end,
// not the parts appended after it.
SequenceRef& SequenceRef::insert(double at, TweenRef tween) {
    TweenData* s = data();
    if (s == nullptr || tween.serial() == serial_) return *this;
    auto part = Engine::current().tweens().takeForSequence(tween.serial());
    if (!part) return *this;
    part->parent = s;
    if (part->loops < 0) part->loops = 1;
    const double offset = std::max(0.0, at);
    s->children.push_back({offset, std::move(part)});
    refit(s->children.back().tween.get());
    return *this;
}

SequenceRef& SequenceRef::append(TweenRef tween) {
    if (TweenData* s = data()) {
        const double at = s->duration;
        insert(at, tween);
        s->lastAppendOffset = at;
    }
    return *this;
}

SequenceRef& SequenceRef::join(TweenRef tween) {
    if (TweenData* s = data()) insert(s->lastAppendOffset, tween);
    return *this;
}

SequenceRef& SequenceRef::appendInterval(double seconds) {
    return append(Engine::current().tweens().add(make(TweenKind::Interval, nullptr, seconds)));
}

SequenceRef& SequenceRef::appendCallback(std::function<void()> fn) {
    auto t = make(TweenKind::Callback, nullptr, 0.0);
    t->onComplete = std::move(fn);
    TweenRef ref = Engine::current().tweens().add(std::move(t));
    return append(ref);
}

// ---- factories ----

namespace tween {
namespace {
TweenRef vecTween(TweenKind kind, Element& e, Vec2 to, double duration) {
    auto t = make(kind, &e, duration);
    t->toV = to;
    return tweens().add(std::move(t));
}
TweenRef floatTween(TweenKind kind, Element& e, float to, double duration) {
    auto t = make(kind, &e, duration);
    t->toF = to;
    return tweens().add(std::move(t));
}
TweenRef colorTween(TweenKind kind, Element& e, Color to, bool alphaOnly, double duration) {
    auto t = make(kind, &e, duration);
    t->toC = to;
    t->alphaOnly = alphaOnly;
    return tweens().add(std::move(t));
}
}  // namespace

TweenRef move(Element& e, Vec2 world, double d) {
    return vecTween(TweenKind::Move, e, world, d);
}
TweenRef moveX(Element& e, float x, double d) {
    return floatTween(TweenKind::MoveX, e, x, d);
}
TweenRef moveY(Element& e, float y, double d) {
    return floatTween(TweenKind::MoveY, e, y, d);
}
TweenRef moveLocal(Element& e, Vec2 local, double d) {
    return vecTween(TweenKind::MoveLocal, e, local, d);
}
TweenRef moveLocalX(Element& e, float x, double d) {
    return floatTween(TweenKind::MoveLocalX, e, x, d);
}
TweenRef moveLocalY(Element& e, float y, double d) {
    return floatTween(TweenKind::MoveLocalY, e, y, d);
}
TweenRef scale(Element& e, Vec2 to, double d) {
    return vecTween(TweenKind::Scale, e, to, d);
}
TweenRef scale(Element& e, float to, double d) {
    return vecTween(TweenKind::Scale, e, {to, to}, d);
}
TweenRef punchScale(Element& e, Vec2 punch, double d, int vibrato, float elasticity) {
    auto t = make(TweenKind::Punch, &e, d);
    t->toV = punch;
    t->vibrato = std::max(1, vibrato);
    t->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    t->ease = Ease::Linear;
    return tweens().add(std::move(t));
}
TweenRef rotate(Element& e, float degrees, double d) {
    return floatTween(TweenKind::Rotate, e, degrees, d);
}
TweenRef pictureColor(Element& e, Color to, double d) {
    return colorTween(TweenKind::PictureColor, e, to, false, d);
}
TweenRef pictureFade(Element& e, float alpha, double d) {
    return colorTween(TweenKind::PictureColor, e, {1, 1, 1, alpha}, true, d);
}
TweenRef labelColor(Element& e, Color to, double d) {
    return colorTween(TweenKind::LabelColor, e, to, false, d);
}
TweenRef labelFade(Element& e, float alpha, double d) {
    return colorTween(TweenKind::LabelColor, e, {1, 1, 1, alpha}, true, d);
}
TweenRef text(Element& e, std::string value, double d, bool scrambleNumerals) {
    auto t = make(TweenKind::Text, &e, d);
    t->toS = std::move(value);
    t->scramble = scrambleNumerals;
    t->ease = Ease::Linear;
    return tweens().add(std::move(t));
}
TweenRef value(float from, float to, double d, std::function<void(float)> setter) {
    auto t = make(TweenKind::Value, nullptr, d);
    t->fromF = from;
    t->toF = to;
    t->captured = true;
    t->setter = std::move(setter);
    return tweens().add(std::move(t));
}
SequenceRef sequence() {
    auto t = make(TweenKind::Sequence, nullptr, 0.0);
    t->captured = true;
    t->ease = Ease::Linear;  // an ease on a sequence warps the timing of all its parts
    return SequenceRef(tweens().add(std::move(t)).serial());
}

int kill(int id) {
    return tweens().kill(id);
}
bool isTweening(int id) {
    return tweens().anyWithId(id);
}
void killTarget(const Element& e) {
    tweens().killTarget(e);
}
}  // namespace tween

// ---- TweenEngine ----

TweenEngine::TweenEngine(Engine& engine) : engine_(engine) {}

TweenEngine::~TweenEngine() = default;

std::size_t TweenEngine::size() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t && !t->killed; }));
}

std::unique_ptr<TweenData> TweenEngine::takeForSequence(std::uint64_t serial) {
    TweenData* t = find(serial);
    if (t == nullptr || t->parent != nullptr || t->started) return nullptr;
    // Usually the newest tween: search from the back.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->get() == t) return std::move(*it);
    return nullptr;
}

TweenData* TweenEngine::find(std::uint64_t serial) const {
    // Builder calls mostly ask for the newest.
    TweenData* t = nullptr;
    if (!index_.empty() && index_.back().first == serial) {
        t = index_.back().second;
    } else if (auto it = slotOf(index_, serial); it != index_.end() && it->first == serial) {
        t = it->second;
    }
    return t != nullptr && t->alive() ? t : nullptr;
}

std::unique_ptr<TweenData> TweenEngine::acquire() {
    if (spare_.empty()) return std::make_unique<TweenData>();
    auto t = std::move(spare_.back());
    spare_.pop_back();
    return t;
}

void TweenEngine::recycle(std::unique_ptr<TweenData> t) {
    for (auto& c : t->children)
        recycle(std::move(c.tween));
    if (spare_.size() >= kSpareLimit) return;
    t->reset();  // the callbacks' captures go now, not when the spare is taken
    spare_.push_back(std::move(t));
}

TweenRef TweenEngine::add(std::unique_ptr<TweenData> data) {
    data->serial = nextSerial_++;
    data->createdAt = engine_.time();
    index_.emplace_back(data->serial, data.get());
    tweens_.push_back(std::move(data));
    return TweenRef(tweens_.back()->serial);
}

void TweenEngine::unindex(const TweenData& data) {
    if (auto it = slotOf(index_, data.serial); it != index_.end() && it->first == data.serial)
        it->second = nullptr;
    for (auto& c : data.children)
        unindex(*c.tween);
}

void TweenEngine::kill(TweenData& data) {
    if (!data.alive()) return;
    data.killed = true;
    std::vector<RoutineHandle> waiters;
    collectWaiters(data, waiters);
    for (auto w : waiters)
        engine_.wakeNextFrame(w);
}

int TweenEngine::kill(int id) {
    int n = 0;
    for (auto& t : tweens_)
        if (t && !t->killed && t->id == id) {
            kill(*t);
            ++n;
        }
    return n;
}

bool TweenEngine::anyWithId(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return t && !t->killed && t->id == id; });
}

void TweenEngine::killTarget(const Element& e) {
    // By index: the killed tweens' waiters only wake next frame, so nothing is added meanwhile.
    for (auto& t : tweens_)
        if (t && !t->killed && animates(*t, e)) kill(*t);
}

void TweenEngine::addWaiter(std::uint64_t serial, RoutineHandle routine) {
    if (auto* t = find(serial))
        t->waiters.push_back(routine);
    else
        engine_.wakeNextFrame(routine);
}

void TweenEngine::update(double now) {
    // By index: callbacks may add tweens, which then take their first value in this frame too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenData* t = tweens_[i].get();
        if (t == nullptr || t->killed) continue;
        const double elapsed = now - t->createdAt;
        if (elapsed < t->delay) continue;
        Pass pass{now, false, t, &events_, {}};
        if (!t->started) {
            t->started = true;
            fire(pass, t->onStart);
            if (t->killed) continue;
        }
        const bool ended = sample(*t, elapsed, pass);
        for (auto w : pass.wake)
            engine_.resume(w);
        if (ended && !t->killed) {
            ++completions_;
            ++events_;
            t->killed = true;  // finished: no longer findable
            fire(pass, t->onComplete);
            std::vector<RoutineHandle> waiters;
            collectWaiters(*t, waiters);
            for (auto w : waiters)
                engine_.resume(w);
        }
    }
    bool unindexed = false;
    std::erase_if(tweens_, [&](auto& t) {
        if (t && !t->killed) return false;
        if (t) {
            unindex(*t);
            recycle(std::move(t));
            unindexed = true;
        }
        return true;
    });
    if (unindexed) std::erase_if(index_, [](const auto& entry) { return entry.second == nullptr; });
}

void TweenEngine::sampleOnly(double now, bool withTints) {
    for (auto& t : tweens_) {
        if (!t || t->killed || !t->started || (!withTints && tintsOnly(*t))) continue;
        Pass pass{now, true, t.get(), &events_, {}};
        sample(*t, now - t->createdAt, pass);
    }
}

double TweenEngine::nextEventTime(double now) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& t : tweens_) {
        if (!t || t->killed) continue;
        if (!t->started) {
            best = std::min(best, std::max(now, t->createdAt + t->delay));
            continue;
        }
        if (t->loops >= 0) best = std::min(best, std::max(now, t->createdAt + t->total()));
        if (t->kind == TweenKind::Sequence) sequenceEvents(*t, t->createdAt, now, best);
    }
    return best;
}

}  // namespace platform
