#include "ai/OneToOneValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace core {

namespace {

// clang-format off
constexpr std::int16_t kLearned[] = {
#include "ai/OneToOneWeights.inc"
};
// clang-format on
static_assert(std::size(kLearned) == OneToOneValue::kWeights, "the table fits the features");

int distanceOf(int index) {
    return index < kStartIndex ? 0 : index - (kStartIndex - 1);
}

int pairIndex(int a, int b) {
    return a * OneToOneValue::kDistances + b;
}

}  // namespace

OneToOneValue::Features OneToOneValue::featuresOf(const Position& p, int seat) {
    const int other = (seat + 2) % kSeats;
    const int base = p.currentPlayerIndex == seat ? 0 : kPerSide;
    std::array<int, kPiecesPerSeat> mine{}, theirs{};
    for (int k = 0; k < kPiecesPerSeat; ++k) {
        mine[static_cast<std::size_t>(k)] = distanceOf(p.piece(seat, k).currentLocationIndex);
        theirs[static_cast<std::size_t>(k)] = distanceOf(p.piece(other, k).currentLocationIndex);
    }
    Features f{};
    std::size_t n = 0;
    for (int a : mine)
        for (int b : theirs)
            f[n++] = base + pairIndex(a, b);
    // Pairs of one seat are unordered: the nearer distance first.
    for (std::size_t i = 0; i < mine.size(); ++i)
        for (std::size_t j = i + 1; j < mine.size(); ++j) {
            f[n++] =
                base + kPairs + pairIndex(std::min(mine[i], mine[j]), std::max(mine[i], mine[j]));
            f[n++] = base + 2 * kPairs +
                     pairIndex(std::min(theirs[i], theirs[j]), std::max(theirs[i], theirs[j]));
        }
    f[n] = base + 3 * kPairs + std::min<int>(p.specialDiceCounter, kSpecialRuns - 1);
    return f;
}

const OneToOneValue& OneToOneValue::learned() {
    static const OneToOneValue table = [] {
        std::vector<float> w(kWeights);
        for (std::size_t i = 0; i < w.size(); ++i)
            w[i] = static_cast<float>(kLearned[i]) / kScale;
        return OneToOneValue(std::move(w));
    }();
    return table;
}

OneToOneValue::OneToOneValue() : weights_(kWeights, 0.0f) {}

OneToOneValue::OneToOneValue(std::vector<float> weights) : weights_(std::move(weights)) {
    weights_.resize(kWeights, 0.0f);
}

double OneToOneValue::winChance(const Position& p, int seat) const {
    if (p.GameEnd) return p.winner == seat ? 1.0 : 0.0;
    return 1.0 / (1.0 + std::exp(-logit(featuresOf(p, seat))));
}

}  // namespace core
