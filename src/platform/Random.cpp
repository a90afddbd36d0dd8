#include "platform/Random.h"

#include <algorithm>

namespace platform {
namespace {

struct State {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
    std::uint64_t draws = 0;
};

State& state() {
    static State st;
    return st;
}

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::seed(std::uint64_t seed) {
    auto& st = state();
    std::uint64_t x = seed;
    std::uint64_t a = splitmix(x), b = splitmix(x);
    st.s[0] = static_cast<std::uint32_t>(a);
    st.s[1] = static_cast<std::uint32_t>(a >> 32);
    st.s[2] = static_cast<std::uint32_t>(b);
    st.s[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
    st.draws = 0;
}

std::uint32_t Random::next() {
    auto& st = state();
    auto& s = st.s;
    const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    ++st.draws;
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for dice and cheap (no division).
    const std::uint64_t scaled = (static_cast<std::uint64_t>(next()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float unit = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
    const float v = minInclusive + (maxInclusive - minInclusive) * unit;
    // Rounding may step just past an end of the closed range.
    return std::clamp(v, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

std::uint64_t Random::draws() {
    return state().draws;
}

}  // namespace platform
