#include "engine/Random.h"

namespace platform {

core::Rng& Random::stream() {
    static core::Rng rng;
    return rng;
}

void Random::seed(std::uint64_t seed) {
    stream().reseed(seed);
}

std::uint32_t Random::next() {
    return stream().next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return stream().range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return stream().range(minInclusive, maxInclusive);
}

std::uint64_t Random::draws() {
    return stream().draws();
}

}  // namespace platform
