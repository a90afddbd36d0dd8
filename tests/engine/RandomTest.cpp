#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/Random.h"

using namespace platform;

namespace {

std::vector<std::uint32_t> draws(std::uint64_t seed, int n) {
    Random::seed(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Random::next());
    return out;
}

TEST(Random, ASeedReproducesItsSequenceAndSeedsDiffer) {
    EXPECT_EQ(draws(42, 100), draws(42, 100));
    EXPECT_NE(draws(42, 100), draws(43, 100));
    EXPECT_NE(draws(0, 100), draws(1, 100));
    Random::seed(7);
    Random::Range(0, 6);
    Random::Range(0.0f, 1.0f);
    EXPECT_EQ(Random::draws(), 2u);
}

TEST(Random, IntegerRangesAreHalfOpenAndCoverEveryValue) {
    struct Case {
        int lo, hi;
    };
    Random::seed(2024);
    for (Case c : {Case{1, 7}, Case{0, 2}, Case{-3, 3}, Case{10, 11}}) {
        std::map<int, int> seen;
        for (int i = 0; i < 6000; ++i)
            ++seen[Random::Range(c.lo, c.hi)];
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo)) << c.lo << ".." << c.hi;
        EXPECT_EQ(seen.begin()->first, c.lo);
        EXPECT_EQ(seen.rbegin()->first, c.hi - 1);
        const double expected = 6000.0 / (c.hi - c.lo);
        for (auto [value, count] : seen)
            EXPECT_NEAR(count, expected, expected * 0.15) << value;
    }
    // The widest span must neither overflow nor lose its sign.
    int negative = 0, positive = 0;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        (v < 0 ? negative : positive)++;
    }
    EXPECT_GT(negative, 400);
    EXPECT_GT(positive, 400);
}

TEST(Random, AnEmptyIntegerRangeGivesItsLowerEnd) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(Random, RealRangesAreClosed) {
    struct Case {
        float lo, hi;
    };
    Random::seed(99);
    for (Case c : {Case{0.1f, 0.7f}, Case{-1.0f, 1.0f}, Case{0.05f, 0.6f}, Case{3.0f, 3.0f},
                   Case{2.0f, -2.0f}}) {
        float smallest = 1e9f, largest = -1e9f;
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.lo, c.hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
            sum += v;
        }
        EXPECT_GE(smallest, std::min(c.lo, c.hi));
        EXPECT_LE(largest, std::max(c.lo, c.hi));
        EXPECT_NEAR(sum / 20000, (c.lo + c.hi) / 2.0, 0.02 * (std::abs(c.hi - c.lo) + 0.01));
    }
}

}  // namespace
