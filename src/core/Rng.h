#pragma once
// The random stream of a match as a value: xoshiro128** seeded through splitmix64, with the
// engine's draws (no library distributions), so a seed gives the same values on every machine.
// platform::Random is one instance of it; a headless match owns its own.
#include <algorithm>
#include <array>
#include <cstdint>

namespace core {

class Rng {
  public:
    Rng() = default;
    explicit Rng(std::uint64_t seed) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        std::uint64_t x = seed;
        const std::uint64_t a = splitmix(x), b = splitmix(x);
        s_[0] = static_cast<std::uint32_t>(a);
        s_[1] = static_cast<std::uint32_t>(a >> 32);
        s_[2] = static_cast<std::uint32_t>(b);
        s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
        draws_ = 0;
    }

    std::uint32_t next() {
        const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 11);
        ++draws_;
        return result;
    }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Multiply-shift: unbiased enough for dice and cheap (no division).
        const std::uint64_t scaled = (static_cast<std::uint64_t>(next()) * span) >> 32;
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
    }

    // Uniform real in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        const float unit = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
        const float v = minInclusive + (maxInclusive - minInclusive) * unit;
        // Rounding may step just past an end of the closed range.
        return std::clamp(v, std::min(minInclusive, maxInclusive),
                          std::max(minInclusive, maxInclusive));
    }

    std::uint64_t draws() const { return draws_; }

    // The whole stream as values, so a stored match goes on drawing what it would have drawn.
    struct State {
        std::array<std::uint32_t, 4> words{};
        std::uint64_t draws = 0;
        bool operator==(const State&) const = default;
    };
    State state() const { return {{s_[0], s_[1], s_[2], s_[3]}, draws_}; }
    // False, and the stream unchanged, for the all-zero state the generator cannot leave.
    bool restore(const State& state) {
        if ((state.words[0] | state.words[1] | state.words[2] | state.words[3]) == 0) return false;
        for (std::size_t i = 0; i < 4; ++i)
            s_[i] = state.words[i];
        draws_ = state.draws;
        return true;
    }

  private:
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
    std::uint64_t draws_ = 0;
};

}  // namespace core
