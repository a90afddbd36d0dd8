// The headless runner on the match core and the full game (managers, scene, routines and tweens
// on the engine) give byte-identical transcripts for the same seeds: every mode, seat count,
// speed and seat policy (the expert and easy seats read the position the scene is read into). `ludo
// sim
// --diff N` runs the same comparison for longer.
#include <gtest/gtest.h>

#include <sstream>

#include "app/SceneSimulation.h"
#include "sim/Simulation.h"

namespace {

struct DiffCase {
    int mode;
    int players;
    int speed;
    int policies;  // 0 all strategy, 1 random seats, 2 expert seats, 3 easy seats
};

class HeadlessAgainstScene : public ::testing::TestWithParam<DiffCase> {};

TEST_P(HeadlessAgainstScene, TranscriptsAreTheSameByteForByte) {
    const auto c = GetParam();
    app::SimOptions o;
    o.mode = c.mode;
    o.players = c.players;
    o.speed = c.speed;
    o.matches = 6;
    o.seed = static_cast<std::uint64_t>(1000 + 100 * c.mode + 10 * c.players + c.speed);
    using P = app::SeatPolicy;
    if (c.policies == 1) o.seats = {P::Random, P::Strategy, P::Random, P::Random};
    if (c.policies == 2) o.seats = {P::Expert, P::Random, P::Expert, P::Strategy};
    if (c.policies == 3) o.seats = {P::Easy, P::Strategy, P::Easy, P::Random};
    EXPECT_EQ(app::compareWithScene(o), "");
}

std::vector<DiffCase> diffCases() {
    std::vector<DiffCase> cases;
    for (int mode = 0; mode < 3; ++mode)
        for (int players = 2; players <= 4; ++players)
            for (int speed = 0; speed < 3; ++speed)
                for (int policies = 0; policies < 4; ++policies)
                    cases.push_back({mode, players, speed, policies});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryModeSeatCountSpeedAndPolicy, HeadlessAgainstScene,
                         ::testing::ValuesIn(diffCases()));

// Threads change nothing: the transcript of a run spread over several is the single thread's.
TEST(HeadlessRunner, JobsGiveTheSameTranscriptAsOneThread) {
    app::SimOptions o;
    o.mode = 0;
    o.players = 3;
    o.matches = 150;  // more than one batch of two threads
    o.seats = {app::SeatPolicy::Strategy, app::SeatPolicy::Random, app::SeatPolicy::Strategy,
               app::SeatPolicy::Random};
    std::stringstream one, many;
    const auto a = app::runSimulation(o, &one);
    o.jobs = 2;
    const auto b = app::runSimulation(o, &many);
    EXPECT_EQ(a.signature(), b.signature());
    EXPECT_TRUE(one.str() == many.str());
    EXPECT_FALSE(one.str().empty());
}

}  // namespace
