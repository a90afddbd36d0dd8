#include "frontend/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::sdl {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A sine table: the music alone takes millions of samples, and this keeps start-up quick.
float sine(double phase) {
    static const auto table = [] {
        std::array<float, 4096> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<float>(std::sin(kTau * static_cast<double>(i) / 4096.0));
        return t;
    }();
    const double f = phase - std::floor(phase);
    return table[static_cast<std::size_t>(f * 4096.0) & 4095];
}

struct Rng {
    std::uint32_t s;
    float next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
    float unit() { return (next() + 1.0f) / 2.0f; }
};

struct Buffer {
    int rate;
    std::vector<float> s;
    bool wrap = false;  // the music: tails spill over into the start, so the loop is seamless

    Buffer(int r, double seconds, bool w = false)
        : rate(r), s(static_cast<std::size_t>(seconds * r), 0.0f), wrap(w) {}
    void add(long i, float v) {
        const long n = static_cast<long>(s.size());
        if (n == 0) return;
        if (wrap)
            s[static_cast<std::size_t>(((i % n) + n) % n)] += v;
        else if (i >= 0 && i < n)
            s[static_cast<std::size_t>(i)] += v;
    }
};

enum class Wave { Sine, Triangle, Organ, Bell };

struct Note {
    double start, length;
    double f0, f1 = 0;  // frequency sweeps exponentially from f0 to f1 (0: steady)
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    double attack = 0.005, decay = 1e9;
    double vibrato = 0;  // depth, as a fraction of the frequency
};

void render(Buffer& b, const Note& n) {
    const long first = std::lround(n.start * b.rate);
    const long count = std::lround(n.length * b.rate);
    if (count <= 0) return;
    const double f1 = n.f1 > 0 ? n.f1 : n.f0;
    // Sweeps and decays advance by one factor per sample: no pow or exp in the loop.
    const double sweep = std::pow(f1 / n.f0, 1.0 / static_cast<double>(count));
    const double fall = std::exp(-1.0 / (n.decay * b.rate));
    const double fall2 = std::exp(-1.0 / (n.decay * 0.4 * b.rate));
    const double fall5 = std::exp(-1.0 / (n.decay * 0.2 * b.rate));
    double f = n.f0, decay = 1, decay2 = 1, decay5 = 1, phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double fi = n.vibrato > 0 ? f * (1.0 + n.vibrato * sine(5.5 * t)) : f;
        phase += fi / b.rate;
        f *= sweep;
        double env = (t < n.attack ? t / n.attack : 1.0) * decay;
        decay *= fall;
        const double tail = n.length - t;
        if (tail < 0.012) env *= tail / 0.012;
        float v = 0;
        switch (n.wave) {
            case Wave::Sine:
                v = sine(phase);
                break;
            case Wave::Triangle: {
                const double p = phase - std::floor(phase);
                v = static_cast<float>(4.0 * std::abs(p - 0.5) - 1.0);
                break;
            }
            case Wave::Organ:
                v = 0.75f * sine(phase) + 0.25f * sine(phase * 2);
                break;
            case Wave::Bell:
                v = sine(phase) + 0.4f * sine(phase * 2.76) * static_cast<float>(decay2) +
                    0.18f * sine(phase * 5.4) * static_cast<float>(decay5);
                decay2 *= fall2;
                decay5 *= fall5;
                break;
        }
        b.add(first + i, static_cast<float>(env) * n.amp * v);
    }
}

// Filtered noise: a burst from `start` with an exponential decay, band-limited by two one-pole
// filters (low-pass at `low` Hz, high-pass at `high` Hz; 0 to skip).
void noise(Buffer& b, Rng& rng, double start, double length, float amp, double decay, double low,
           double high) {
    const long first = std::lround(start * b.rate);
    const long count = std::lround(length * b.rate);
    const double a = low > 0 ? 1.0 - std::exp(-kTau * low / b.rate) : 1.0;
    const double h = high > 0 ? 1.0 - std::exp(-kTau * high / b.rate) : 0.0;
    const double fall = std::exp(-1.0 / (decay * b.rate));
    double lp = 0, hp = 0, level = 1;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        lp += a * (rng.next() - lp);
        hp += h * (lp - hp);
        double env = level;
        level *= fall;
        if (length - t < 0.005) env *= (length - t) / 0.005;
        b.add(first + i, static_cast<float>(env * (lp - hp)) * amp);
    }
}

// Brings the loudest sample to `peak`.
std::vector<float> normalised(Buffer&& b, float peak) {
    float m = 0;
    for (float v : b.s)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : b.s)
            v *= peak / m;
    return std::move(b.s);
}

double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::vector<float> diceRoll(int rate, double seconds, int hits, std::uint32_t seed) {
    Buffer b(rate, seconds);
    Rng rng{seed};
    for (int k = 0; k < hits; ++k) {
        // Knocks bunch up at first and thin out as the die slows down.
        const double u = (k + 0.6 * rng.unit()) / hits;
        const double t = seconds * 0.82 * std::pow(u, 1.35);
        const float amp = static_cast<float>((1.0 - 0.55 * u) * (0.7 + 0.3 * rng.unit()));
        noise(b, rng, t, 0.03, amp * 0.9f, 0.006, 6000, 1200);
        render(b, {t, 0.05, 900 + 1300 * rng.unit(), 0, Wave::Sine, amp * 0.45f, 0.001, 0.012});
        render(b, {t, 0.06, 260 + 120 * rng.unit(), 0, Wave::Sine, amp * 0.3f, 0.001, 0.02});
    }
    return normalised(std::move(b), 0.9f);
}

std::vector<float> hop(int rate) {
    Buffer b(rate, 0.12);
    Rng rng{7};
    render(b, {0, 0.12, 700, 540, Wave::Sine, 0.8f, 0.002, 0.035});
    render(b, {0, 0.06, 1500, 0, Wave::Sine, 0.25f, 0.001, 0.012});
    noise(b, rng, 0, 0.01, 0.3f, 0.002, 5000, 800);
    return normalised(std::move(b), 0.7f);
}

std::vector<float> leaveBase(int rate) {
    Buffer b(rate, 0.4);
    render(b, {0, 0.24, 330, 990, Wave::Sine, 0.6f, 0.01, 0.25});
    render(b, {0.17, 0.23, midi(88), 0, Wave::Bell, 0.5f, 0.002, 0.12});
    return normalised(std::move(b), 0.8f);
}

std::vector<float> capture(int rate) {
    Buffer b(rate, 0.8);
    Rng rng{11};
    render(b, {0, 0.2, 160, 48, Wave::Sine, 1.0f, 0.002, 0.08});
    noise(b, rng, 0, 0.12, 0.6f, 0.04, 1500, 0);
    Note bwow{0.1, 0.68, 523, 131, Wave::Triangle, 0.5f, 0.02, 0.4};
    bwow.vibrato = 0.03;
    render(b, bwow);
    return normalised(std::move(b), 0.9f);
}

std::vector<float> finish(int rate, int which) {
    const double seconds = which == 4 ? 0.9 : 0.6;
    Buffer b(rate, seconds);
    static constexpr double kNotes[5] = {72, 76, 79, 84, 88};
    const int count = std::min(5, which + 1);
    for (int i = 0; i < count; ++i)
        render(b,
               {0.085 * i, seconds - 0.085 * i, midi(kNotes[i]), 0, Wave::Bell, 0.5f, 0.003, 0.22});
    if (which == 4)
        for (double n : {72.0, 76.0, 79.0, 84.0})
            render(b, {0.45, 0.45, midi(n), 0, Wave::Bell, 0.25f, 0.01, 0.3});
    return normalised(std::move(b), 0.8f);
}

std::vector<float> click(int rate) {
    Buffer b(rate, 0.08);
    Rng rng{3};
    render(b, {0, 0.05, 1800, 1500, Wave::Sine, 0.7f, 0.0005, 0.009});
    noise(b, rng, 0, 0.01, 0.35f, 0.002, 7000, 1500);
    return normalised(std::move(b), 0.6f);
}

std::vector<float> wheel(int rate) {
    Buffer b(rate, 3.0);
    Rng rng{5};
    double t = 0, gap = 0.045;
    while (t < 2.9) {
        render(b, {t, 0.04, 2400, 2000, Wave::Sine, 0.6f, 0.0005, 0.006});
        noise(b, rng, t, 0.01, 0.3f, 0.002, 6000, 1500);
        t += gap;
        gap *= 1.075;
    }
    return normalised(std::move(b), 0.6f);
}

std::vector<float> win(int rate) {
    Buffer b(rate, 1.5);
    static constexpr double kRun[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        render(b, {0.12 * i, 0.2, midi(kRun[i]), 0, Wave::Triangle, 0.35f, 0.005, 0.12});
        render(b, {0.12 * i, 0.3, midi(kRun[i] + 12), 0, Wave::Bell, 0.2f, 0.003, 0.12});
    }
    for (double n : {72.0, 76.0, 79.0, 84.0})
        render(b, {0.5, 1.0, midi(n), 0, Wave::Organ, 0.22f, 0.02, 0.5});
    for (int i = 0; i < 5; ++i)
        render(b, {0.55 + 0.07 * i, 0.5, midi(91 + 2.0 * i), 0, Wave::Bell, 0.12f, 0.002, 0.1});
    return normalised(std::move(b), 0.85f);
}

std::vector<float> lose(int rate) {
    Buffer b(rate, 1.5);
    static constexpr double kFall[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        Note n{0.3 * i,        i == 3 ? 0.6 : 0.28,
               midi(kFall[i]), i == 3 ? midi(kFall[i] - 1.5) : 0,
               Wave::Triangle, 0.5f,
               0.02,           i == 3 ? 0.5 : 0.25};
        n.vibrato = i == 3 ? 0.02 : 0.008;
        render(b, n);
    }
    return normalised(std::move(b), 0.8f);
}

std::vector<float> swipe(int rate) {
    Buffer b(rate, 0.3);
    Rng rng{9};
    double lp = 0;
    const long n = static_cast<long>(b.s.size());
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double x = t / 0.3;
        const double cutoff = 400 + 5000 * std::sin(std::numbers::pi * x);
        lp += (1.0 - std::exp(-kTau * cutoff / rate)) * (rng.next() - lp);
        const double env = std::pow(std::sin(std::numbers::pi * x), 2);
        b.add(i, static_cast<float>(env * lp));
    }
    return normalised(std::move(b), 0.5f);
}

// 16 bars at 120 beats a minute: 32 seconds that loop without a seam.
std::vector<float> music(int rate) {
    constexpr double kBeat = 0.5, kBar = 2.0;
    Buffer b(rate, 32.0, true);
    Rng rng{2024};
    struct Chord {
        int root;
        bool minor;
    };
    static constexpr Chord kChords[16] = {{48, false}, {45, true},  {41, false}, {43, false},
                                          {48, false}, {45, true},  {41, false}, {43, false},
                                          {41, false}, {43, false}, {40, true},  {45, true},
                                          {41, false}, {43, false}, {48, false}, {43, false}};
    static constexpr int kPentatonic[] = {72, 74, 76, 79, 81, 84, 86, 88};
    int melodyIndex = 2;
    for (int bar = 0; bar < 16; ++bar) {
        const double t0 = bar * kBar;
        const Chord c = kChords[bar];
        const int third = c.minor ? 3 : 4;
        const int tones[3] = {c.root, c.root + third, c.root + 7};
        // Bass on eighths 0, 3, 4 and 6.
        static constexpr int kBassAt[4] = {0, 3, 4, 6};
        static constexpr int kBassNote[4] = {0, 0, 7, 12};
        for (int i = 0; i < 4; ++i)
            render(b, {t0 + kBassAt[i] * kBeat / 2, 0.24, midi(c.root - 12 + kBassNote[i]), 0,
                       Wave::Triangle, 0.33f, 0.004, 0.2});
        // A soft arpeggio on eighths.
        static constexpr int kArp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i)
            render(b, {t0 + i * kBeat / 2, 0.22, midi(tones[kArp[i]] + 24), 0, Wave::Organ, 0.09f,
                       0.004, 0.12});
        // A pad under everything.
        for (int tone : tones)
            render(b, {t0, kBar, midi(tone + 12), 0, Wave::Sine, 0.045f, 0.35, 3.0});
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            const double t = t0 + beat * kBeat;
            if (beat % 2 == 0) {
                render(b, {t, 0.18, 120, 45, Wave::Sine, 0.45f, 0.002, 0.1});
            } else {
                noise(b, rng, t, 0.12, 0.12f, 0.05, 4000, 300);
                render(b, {t, 0.08, 210, 170, Wave::Sine, 0.1f, 0.002, 0.04});
            }
            noise(b, rng, t + kBeat / 2, 0.04, 0.05f, 0.012, 0, 6000);
        }
        // The melody plays in all but the two bars that lead back to the start.
        if (bar == 7 || bar == 15) continue;
        double t = t0;
        while (t < t0 + kBar - 0.01) {
            const double len = rng.unit() < 0.6 ? kBeat : kBeat / 2;
            const bool rest = rng.unit() < 0.15;
            const int step = static_cast<int>(std::lround(rng.next() * 1.6));
            melodyIndex = std::clamp(melodyIndex + step, 0, 7);
            if (!rest) {
                Note n{t,     len * 1.6, midi(kPentatonic[melodyIndex]), 0, Wave::Bell, 0.15f,
                       0.004, 0.3};
                n.vibrato = 0.004;
                render(b, n);
            }
            t += len;
        }
    }
    return normalised(std::move(b), 0.55f);
}

}  // namespace

std::vector<std::string> clipNames() {
    return {"dice_roll", "dice_roll_fast", "dice_roll_faster",
            "hop",       "leave_base",     "capture",
            "finish_1",  "finish_2",       "finish_3",
            "finish_4",  "click",          "wheel",
            "win",       "lose",           "swipe",
            "music"};
}

std::vector<float> synthesizeClip(std::string_view name, int rate) {
    if (rate <= 0) return {};
    if (name == "dice_roll") return diceRoll(rate, 0.9, 14, 101);
    if (name == "dice_roll_fast") return diceRoll(rate, 0.65, 11, 202);
    if (name == "dice_roll_faster") return diceRoll(rate, 0.5, 9, 303);
    if (name == "hop") return hop(rate);
    if (name == "leave_base") return leaveBase(rate);
    if (name == "capture") return capture(rate);
    if (name == "finish_1") return finish(rate, 1);
    if (name == "finish_2") return finish(rate, 2);
    if (name == "finish_3") return finish(rate, 3);
    if (name == "finish_4") return finish(rate, 4);
    if (name == "click") return click(rate);
    if (name == "wheel") return wheel(rate);
    if (name == "win") return win(rate);
    if (name == "lose") return lose(rate);
    if (name == "swipe") return swipe(rate);
    if (name == "music") return music(rate);
    return {};
}

}  // namespace platform::sdl
