#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"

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

struct TweenData {
    struct Child {
        double offset = 0.0;
        std::unique_ptr<TweenData> tween;
        bool started = false;
        bool completed = false;
    };

    std::uint64_t serial = 0;
    int id = kNoTweenId;
    TweenKind kind = TweenKind::Value;
    Element* target = nullptr;
    Vec2 fromV, toV;
    float fromF = 0, toF = 0;
    Color fromC, toC;
    std::string fromS, toS;
    bool scramble = false;
    int vibrato = 10;
    float elasticity = 1.0f;
    std::function<void(float)> setter;
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::function<void()> onStart, onComplete;
    // Top level: when it was created. Started: its first value has been taken.
    double createdAt = 0.0;
    bool started = false;
    bool captured = false;
    bool killed = false;
    bool inSequence = false;
    std::vector<Child> children;
    double lastAppendOffset = 0.0;
    int completedLoops = 0;
    std::vector<RoutineHandle> waiters;

    double loopDuration() const { return duration; }
    // Delay plus every loop; infinite for endless loops.
    double total() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + duration * loops;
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
    const auto shown = static_cast<std::size_t>(std::floor(p * static_cast<float>(total)));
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

// Writes the value at eased progress `p` (0..1 of one loop) to the target.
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
                float wave = std::sin(raw * swings * kPi) * (1.0f - raw);
                if (wave < 0) wave *= t.elasticity;
                e->scale = t.fromV + t.toV * wave;
            }
            break;
        case TweenKind::Rotate:
            if (e) e->rotation = lerp(t.fromF, t.toF, p);
            break;
        case TweenKind::PictureColor:
            if (e && e->picture) e->picture->color = lerp(t.fromC, t.toC, p);
            break;
        case TweenKind::LabelColor:
            if (e && e->label) e->label->color = lerp(t.fromC, t.toC, p);
            break;
        case TweenKind::Text:
            if (e && e->label) e->label->text = textAt(t, raw, now);
            break;
        case TweenKind::Value:
            if (t.setter) t.setter(lerp(t.fromF, t.toF, p));
            break;
        default:
            break;
    }
}

void fire(const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;  // the callback may change the tween it belongs to
        copy();
    }
}

// Samples tween `t` at `elapsed` seconds past its start (its delay included). Returns true once
// it has run to its end. With `quiet` nothing is called back.
bool sample(TweenData& t, double elapsed, double now, bool quiet);

void sampleSequence(TweenData& s, double local, double now, bool quiet) {
    for (auto& c : s.children) {
        if (c.tween->killed || local < c.offset) continue;
        if (!c.started) {
            c.started = true;
            if (!quiet) fire(c.tween->onStart);
        }
        const double childTotal = c.tween->total();
        const bool done = sample(*c.tween, std::min(local - c.offset, childTotal), now, quiet);
        if (done && !c.completed) {
            c.completed = true;
            if (!quiet) fire(c.tween->onComplete);
        }
    }
}

bool sample(TweenData& t, double elapsed, double now, bool quiet) {
    if (elapsed < t.delay) return false;
    capture(t);
    const double run = elapsed - t.delay;
    const double d = t.loopDuration();
    const bool finite = t.loops >= 0;
    const bool ended = finite && run >= d * t.loops;
    int loop = 0;
    double local;
    if (d <= 0) {
        local = 0;
        loop = finite ? std::max(0, t.loops - 1) : 0;
    } else if (ended) {
        loop = t.loops - 1;
        local = d;
    } else {
        loop = static_cast<int>(std::floor(run / d));
        local = run - loop * d;
    }
    if (t.kind == TweenKind::Sequence) {
        if (loop > t.completedLoops) {
            // A new round: finish the old one, then start the children over.
            sampleSequence(t, d, now, quiet);
            for (auto& c : t.children)
                c.started = c.completed = false;
            t.completedLoops = loop;
        }
        const double seqLocal = (t.loopType == LoopType::Yoyo && loop % 2 == 1) ? d - local : local;
        sampleSequence(t, seqLocal, now, quiet);
    } else if (t.kind != TweenKind::Interval && t.kind != TweenKind::Callback) {
        float p = d <= 0 ? 1.0f : static_cast<float>(local / d);
        if (t.loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.0f - p;
        apply(t, p, now);
    }
    return ended;
}

std::unique_ptr<TweenData> make(TweenKind kind, Element* target, double duration) {
    auto t = std::make_unique<TweenData>();
    t->kind = kind;
    t->target = target;
    t->duration = std::max(0.0, duration);
    return t;
}

TweenEngine& tweens() {
    return Engine::current().tweens();
}

// Event times of a sequence's children past `from` (seconds since the sequence's start).
double nextChildEvent(const TweenData& s, double base, double now) {
    double best = std::numeric_limits<double>::infinity();
    for (auto& c : s.children) {
        const double start = base + c.offset;
        const double end = start + c.tween->total();
        if (!c.started && start > now - 1e-12) best = std::min(best, start);
        if (!c.started && start <= now) best = std::min(best, now);
        if (!c.completed && std::isfinite(end)) best = std::min(best, std::max(end, now));
    }
    return best;
}

void collectTargetKill(TweenData& t, const Element& e, bool& topLevelHit) {
    if (t.target == &e) {
        t.target = nullptr;
        topLevelHit = true;
    }
    for (auto& c : t.children) {
        bool ignored = false;
        collectTargetKill(*c.tween, e, ignored);
    }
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
TweenRef& TweenRef::setDelay(double seconds) {
    if (auto* d = data()) d->delay = std::max(0.0, seconds);
    return *this;
}
TweenRef& TweenRef::setLoops(int loops, LoopType type) {
    if (auto* d = data()) {
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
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

// Children leave the top-level list when they join a sequence; their serials stay findable so
// that the builder calls above still reach them.
SequenceRef& SequenceRef::insert(double at, TweenRef tween) {
    TweenData* s = data();
    if (s == nullptr || tween.serial() == serial_) return *this;
    auto child = Engine::current().tweens().takeForSequence(tween.serial());
    if (!child) return *this;
    child->inSequence = true;
    const double offset = std::max(0.0, at);
    s->duration = std::max(s->duration, offset + child->total());
    s->children.push_back({offset, std::move(child)});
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
TweenRef colorTween(TweenKind kind, Element& e, Color to, bool alphaOnly, float alpha,
                    double duration) {
    auto t = make(kind, &e, duration);
    Color now = kind == TweenKind::PictureColor ? (e.picture ? e.picture->color : Color{})
                                                : (e.label ? e.label->color : Color{});
    t->toC = alphaOnly ? Color{now.r, now.g, now.b, alpha} : to;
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
    return colorTween(TweenKind::PictureColor, e, to, false, 0, d);
}
TweenRef pictureFade(Element& e, float alpha, double d) {
    return colorTween(TweenKind::PictureColor, e, {}, true, alpha, d);
}
TweenRef labelColor(Element& e, Color to, double d) {
    return colorTween(TweenKind::LabelColor, e, to, false, 0, d);
}
TweenRef labelFade(Element& e, float alpha, double d) {
    return colorTween(TweenKind::LabelColor, e, {}, true, alpha, d);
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

std::unique_ptr<TweenData> TweenEngine::takeForSequence(std::uint64_t serial) {
    for (auto& t : tweens_)
        if (t && t->serial == serial && !t->killed && !t->started) return std::move(t);
    return nullptr;
}

TweenData* TweenEngine::find(std::uint64_t serial) const {
    if (serial == 0) return nullptr;
    for (auto& t : tweens_)
        if (t && t->serial == serial && !t->killed) return t.get();
    // Children of sequences under construction are reachable too.
    std::function<TweenData*(TweenData&)> search = [&](TweenData& s) -> TweenData* {
        for (auto& c : s.children) {
            if (c.tween->serial == serial) return c.tween->killed ? nullptr : c.tween.get();
            if (auto* r = search(*c.tween)) return r;
        }
        return nullptr;
    };
    for (auto& t : tweens_)
        if (t && !t->inSequence && t->kind == TweenKind::Sequence)
            if (auto* r = search(*t)) return r;
    return nullptr;
}

TweenRef TweenEngine::add(std::unique_ptr<TweenData> data) {
    data->serial = nextSerial_++;
    data->createdAt = engine_.time();
    const auto serial = data->serial;
    tweens_.push_back(std::move(data));
    return TweenRef(serial);
}

void TweenEngine::kill(TweenData& data) {
    if (data.killed) return;
    data.killed = true;
    for (auto w : data.waiters)
        engine_.wakeNextFrame(w);
    data.waiters.clear();
}

int TweenEngine::kill(int id) {
    int n = 0;
    for (auto& t : tweens_)
        if (t && !t->inSequence && !t->killed && t->id == id) {
            kill(*t);
            ++n;
        }
    return n;
}

bool TweenEngine::anyWithId(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return t && !t->inSequence && !t->killed && t->id == id; });
}

void TweenEngine::killTarget(const Element& e) {
    for (auto& t : tweens_) {
        if (!t || t->inSequence || t->killed) continue;
        bool hit = false;
        collectTargetKill(*t, e, hit);
        if (hit && t->kind != TweenKind::Sequence) kill(*t);
    }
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
        if (t == nullptr || t->inSequence || t->killed) continue;
        const double elapsed = now - t->createdAt;
        if (elapsed < t->delay) continue;
        if (!t->started) {
            t->started = true;
            fire(t->onStart);
            t = tweens_[i].get();
            if (t->killed) continue;
        }
        if (sample(*t, elapsed, now, false)) {
            ++completions_;
            t->killed = true;  // finished: no longer findable
            fire(t->onComplete);
            for (auto w : t->waiters)
                engine_.resume(w);
            t->waiters.clear();
        }
    }
    std::erase_if(tweens_, [](auto& t) { return !t || t->killed; });
}

void TweenEngine::sampleOnly(double now) {
    for (auto& t : tweens_) {
        if (!t || t->inSequence || t->killed || !t->started) continue;
        sample(*t, now - t->createdAt, now, true);
    }
}

double TweenEngine::nextEventTime(double now) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& t : tweens_) {
        if (!t || t->inSequence || t->killed) continue;
        const double start = t->createdAt + t->delay;
        if (!t->started) {
            best = std::min(best, std::max(start, now));
            continue;
        }
        if (t->loops >= 0) best = std::min(best, std::max(now, t->createdAt + t->total()));
        if (t->kind == TweenKind::Sequence && t->duration > 0) {
            // Children start (taking their first values) and end inside the present round.
            const double run = now - start;
            const double round = std::floor(std::max(0.0, run) / t->duration);
            if (round == 0 || std::any_of(t->children.begin(), t->children.end(), [](auto& c) {
                    return c.tween->onStart || c.tween->onComplete ||
                           c.tween->kind == TweenKind::Callback;
                })) {
                best = std::min(best, nextChildEvent(*t, start + round * t->duration, now));
                best = std::min(best, start + (round + 1) * t->duration);
            }
        }
    }
    return best;
}

}  // namespace platform
