// The learned one-to-one table: it reads whose race it is from either seat's side, and learning
// is the same on every run of a plan.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/OneToOneTraining.h"
#include "ai/OneToOneValue.h"
#include "core/Rules.h"

namespace {

using core::OneToOneValue;
using core::Position;

// Master, one to one: seat `ahead` has three pieces home and the fourth in its home column, the
// other seat's pieces are all in their base.
Position oneRaceFromHome(int ahead) {
    Position p = Position::setUp(Position::kMaster, 2);
    for (int k = 0; k < 3; ++k)
        p.put(ahead, k, core::kFinishIndex);
    p.put(ahead, 3, 57);
    p.seat(ahead).PiecesInBase = 0;
    p.seat(ahead).PiecesInLastPoint = 3;
    return p;
}

TEST(OneToOneValue, ReadsTheRaceFromEitherSeat) {
    const OneToOneValue& table = OneToOneValue::learned();
    for (int ahead : {0, 2}) {
        const int behind = 2 - ahead;
        for (int toRoll : {0, 2}) {
            Position p = oneRaceFromHome(ahead);
            p.currentPlayerIndex = static_cast<std::int8_t>(toRoll);
            EXPECT_GT(table.winChance(p, ahead), 0.9) << "ahead " << ahead << ", roll " << toRoll;
            EXPECT_LT(table.winChance(p, behind), 0.1) << "ahead " << ahead << ", roll " << toRoll;
        }
    }
    Position won = oneRaceFromHome(0);
    won.GameEnd = true;
    won.winner = 0;
    EXPECT_EQ(table.winChance(won, 0), 1.0);
    EXPECT_EQ(table.winChance(won, 2), 0.0);
}

TEST(OneToOneValue, ReadsTheSameWhateverThePiecesAreCalled) {
    Position p = Position::setUp(Position::kMaster, 2);
    p.put(0, 1, 20);
    p.put(0, 3, 44);
    p.put(2, 0, 9);
    Position renamed = Position::setUp(Position::kMaster, 2);
    renamed.put(0, 0, 44);
    renamed.put(0, 2, 20);
    renamed.put(2, 3, 9);
    // The same race seen from the seat across: seat 2's pieces where seat 0's were, and back.
    Position across = Position::setUp(Position::kMaster, 2);
    across.put(2, 1, 20);
    across.put(2, 3, 44);
    across.put(0, 0, 9);
    across.currentPlayerIndex = 2;
    auto sorted = [](OneToOneValue::Features f) {
        std::sort(f.begin(), f.end());
        return f;
    };
    EXPECT_EQ(sorted(OneToOneValue::featuresOf(p, 0)),
              sorted(OneToOneValue::featuresOf(renamed, 0)));
    EXPECT_EQ(sorted(OneToOneValue::featuresOf(p, 0)),
              sorted(OneToOneValue::featuresOf(across, 2)));
    EXPECT_NE(sorted(OneToOneValue::featuresOf(p, 0)), sorted(OneToOneValue::featuresOf(p, 2)));
}

TEST(OneToOneTraining, APlanLearnsTheSameTableOnEveryRun) {
    core::TrainingPlan plan;
    plan.stages = {{2, 0.02, 0.9, 0, 150, 1}, {1, 0.01, 1, 0.6, 150, 3}};
    plan.learners = 3;
    plan.trialMatchesPerLearner = 100;
    std::vector<double> trials;
    OneToOneValue first, second;
    core::train(first, plan, [&](int, int, double wins) { trials.push_back(wins); });
    core::train(second, plan, nullptr);
    EXPECT_EQ(first.weights(), second.weights());
    EXPECT_NE(first.weights(), OneToOneValue().weights());
    ASSERT_EQ(trials.size(), 3u);
    // A table that has seen a few hundred matches already outraces a seat that picks blindly.
    EXPECT_GT(trials.back(), 0.6);
}

TEST(OneToOneTraining, WritesTheTableAsTheGameReadsIt) {
    OneToOneValue value;
    value.weights()[0] = 1.5f;
    value.weights()[1] = -0.25f;
    value.weights().back() = 100.0f;  // past what the stored form holds
    const std::string text = core::weightsSource(value);
    const std::size_t start = text.find('\n', text.find("kScale")) + 1;
    EXPECT_EQ(text.substr(start, 13), "3072,-512,0,0");
    EXPECT_NE(text.find(",32767,\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin() + static_cast<long>(start), text.end(), ','),
              OneToOneValue::kWeights);
}

}  // namespace
