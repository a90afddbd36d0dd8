#pragma once
// How the one-to-one table learns: a learner seat plays Master one to one against a seat that
// picks uniformly among its candidates, choosing the candidate whose result the table values
// most, and after every action the table's value of the position before is moved toward its
// value of the position after (the match's result at its end), and the positions before that by
// less and less (temporal differences with a trace). An epoch lets several learners play their
// own matches from the same table; their tables are then averaged, so a plan and its seed give
// the same table on any machine with any number of cores.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ai/OneToOneValue.h"
#include "core/Rng.h"

namespace core {

struct TrainingStage {
    int epochs = 1;
    double step = 0.01;              // the first epoch's step, in logit units per weight
    double decay = 0.95;             // each later epoch's step is this times the one before
    double trace = 0;                // how much of a step reaches each earlier position (0..1)
    int matchesPerLearner = 100000;  // in each epoch
    std::uint64_t seed = 1;          // the first epoch's; each later epoch's is one more
};

struct TrainingPlan {
    std::vector<TrainingStage> stages;
    int learners = 14;
    int trialMatchesPerLearner = 1000;  // matches without learning after each epoch, to report
};

// The plan that made the table in OneToOneWeights.inc.
TrainingPlan learnedTablePlan();

// One match with `learner` (seat 0 or 2) choosing by `value`; with `step` above 0 the table
// learns from it. Returns whether the learner won.
bool playLearningMatch(OneToOneValue& value, Rng& rng, int learner, double step, double trace);

// Trains `value` in place; `report(stage, epoch, trialWins)` follows each epoch with the share
// of the trial matches the learner won.
void train(OneToOneValue& value, const TrainingPlan& plan,
           const std::function<void(int, int, double)>& report);

// The table as the text of OneToOneWeights.inc: each weight times kScale, rounded.
std::string weightsSource(const OneToOneValue& value);

}  // namespace core
