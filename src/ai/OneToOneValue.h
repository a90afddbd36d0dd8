#pragma once
// A learned reading of a one-to-one Master position: the chance that a seat wins, as a sum of
// weights looked up for every pair of pieces (the seat's with the other seat's, the seat's with
// each other, the other seat's with each other) and the run of special rolls, for each seat to
// roll, through a logistic curve. A pair's weight holds what the two distances mean together:
// how far apart the pieces stand on the loop, a threat either way, a square shared. The weights
// are learned by temporal differences over matches against a seat that picks uniformly among its
// candidates (OneToOneTraining.h); the table the game plays with is in OneToOneWeights.inc.
#include <array>
#include <vector>

#include "core/Position.h"

namespace core {

class OneToOneValue {
  public:
    // A piece's distance: 0 in its base, 1..56 on its way (1 the start square), 57 home.
    static constexpr int kDistances = 58;
    static constexpr int kPairs = kDistances * kDistances;
    // Per seat to roll: the seat's pieces with the other's, the seat's with each other, the
    // other's with each other, and the special rolls running (0..3).
    static constexpr int kSpecialRuns = 4;
    static constexpr int kPerSide = 3 * kPairs + kSpecialRuns;
    static constexpr int kWeights = 2 * kPerSide;
    static constexpr int kFeatures = 16 + 6 + 6 + 1;
    using Features = std::array<int, kFeatures>;

    // The weights the table is stored with: a weight is `stored / kScale`.
    static constexpr float kScale = 2048;

    // The features of `p` read for `seat`; the other seat is the one across (seat + 2), as one
    // to one has it.
    static Features featuresOf(const Position& p, int seat);

    // The learned table.
    static const OneToOneValue& learned();

    // All weights 0 (an even chance everywhere): where learning starts.
    OneToOneValue();
    explicit OneToOneValue(std::vector<float> weights);

    // The chance that `seat` wins from `p`, either seat to roll; 1 or 0 once the match is over.
    double winChance(const Position& p, int seat) const;
    double logit(const Features& f) const {
        double sum = 0;
        for (int i : f)
            sum += weights_[static_cast<std::size_t>(i)];
        return sum;
    }
    // Moves the value of `f` by `step` in logit units, spread over its weights alike.
    void nudge(const Features& f, float step) {
        for (int i : f)
            weights_[static_cast<std::size_t>(i)] += step;
    }

    const std::vector<float>& weights() const { return weights_; }
    std::vector<float>& weights() { return weights_; }

  private:
    std::vector<float> weights_;
};

}  // namespace core
