#pragma once
// The one random source of the engine. Seedable, and the same sequence on every machine
// (xoshiro128**, no library distributions), so a seed reproduces a match everywhere.
#include <cstdint>

#include "core/Rng.h"

namespace platform {

class Random {
  public:
    static void seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform real in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static std::uint32_t next();
    // How many values have been drawn since the last seed: lets tests and transcripts see draws.
    static std::uint64_t draws();
    // The stream itself, for code that draws through the match core.
    static core::Rng& stream();
};

}  // namespace platform
