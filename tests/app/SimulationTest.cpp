// All-computer matches through the real managers: every mode, seat count and speed ends, the match
// invariants hold after every hand-over, and a seed reproduces a run.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <sstream>

#include "nlohmann/json.hpp"
#include "sim/Simulation.h"

namespace {

struct SoakCase {
    int mode;
    int players;
    int speed;
};

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, EveryMatchEndsAndKeepsItsInvariants) {
    const auto c = GetParam();
    app::SimOptions o;
    o.mode = c.mode;
    o.players = c.players;
    o.speed = c.speed;
    o.matches = 40;
    o.seed = static_cast<std::uint64_t>(100 * c.mode + 10 * c.players + c.speed);
    o.check = true;
    const auto report = app::runSimulation(o, nullptr);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    ASSERT_EQ(report.matches, 40);
    int wins = 0;
    for (int w : report.wins)
        wins += w;
    EXPECT_EQ(wins, 40);
    // Seats that take no part never win.
    if (c.players <= 3) {
        EXPECT_EQ(report.wins[1], 0);
    }
    if (c.players == 2) {
        EXPECT_EQ(report.wins[3], 0);
    }
}

std::vector<SoakCase> soakCases() {
    std::vector<SoakCase> cases;
    for (int mode = 0; mode < 3; ++mode)
        for (int players = 2; players <= 4; ++players)
            cases.push_back({mode, players, (mode + players) % 3});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ModesSeatsAndSpeeds, Soak, ::testing::ValuesIn(soakCases()));

TEST(Simulation, TheSameSeedGivesTheSameSignatureAndAnotherSeedAnother) {
    app::SimOptions o;
    o.matches = 20;
    o.mode = 1;
    const auto a = app::runSimulation(o, nullptr);
    const auto b = app::runSimulation(o, nullptr);
    EXPECT_EQ(a.signature(), b.signature());
    o.seed = 2;
    const auto c = app::runSimulation(o, nullptr);
    EXPECT_NE(a.signature(), c.signature());
}

// The bench's outcomes change only when the rules or the dice do; then update the value here
// and the signature in the README.
TEST(Simulation, TheBenchWorkloadGivesTheSameKnownSignatureEachRun) {
    const std::uint64_t first = app::runBenchWorkload(3);
    EXPECT_EQ(first, app::runBenchWorkload(3));
    EXPECT_EQ(first, 0x5ac3da29d2f2db5bull) << std::hex << first;
}

TEST(Simulation, RandomSeatsChooseAmongTheirMoveablePieces) {
    app::SimOptions o;
    o.matches = 60;
    o.mode = 1;
    o.seats = {app::SeatPolicy::Strategy, app::SeatPolicy::Random, app::SeatPolicy::Random,
               app::SeatPolicy::Random};
    o.check = true;
    std::stringstream transcript;
    const auto report = app::runSimulation(o, &transcript);
    EXPECT_TRUE(report.faults.empty());
    std::string line;
    int randomChoices = 0;
    while (std::getline(transcript, line)) {
        const auto j = nlohmann::json::parse(line);
        if (!j.contains("policy") || j["chosen"].is_null()) continue;
        const int seat = j["seat"];
        EXPECT_EQ(j["policy"], seat == 0 ? "strategy" : "random");
        if (seat != 0) {
            ++randomChoices;
            EXPECT_TRUE(j["scores"].empty());
        } else {
            EXPECT_EQ(j["scores"].size(), j["moveable"].size());
        }
        const auto& moveable = j["moveable"];
        EXPECT_NE(std::find(moveable.begin(), moveable.end(), j["chosen"]), moveable.end());
    }
    EXPECT_GT(randomChoices, 0);
}

// Candidates are the seat's pieces in piece order, also when every score is 0 and the fallback
// picks the most advanced one: the list lines up with the scores.
TEST(Simulation, TranscriptListsTheCandidatesInTheOrderTheyWereScored) {
    app::SimOptions o;
    o.matches = 10;
    o.mode = 1;
    std::stringstream transcript;
    app::runSimulation(o, &transcript);
    std::string line;
    int fallbacks = 0;
    while (std::getline(transcript, line)) {
        const auto j = nlohmann::json::parse(line);
        if (!j.contains("moveable") || j["moveable"].size() < 2) continue;
        const auto& moveable = j["moveable"];
        EXPECT_TRUE(std::is_sorted(moveable.begin(), moveable.end())) << line;
        const auto& scores = j["scores"];
        if (std::all_of(scores.begin(), scores.end(), [](auto& v) { return v == 0.0; }))
            ++fallbacks;
    }
    EXPECT_GT(fallbacks, 0);
}

TEST(Simulation, TranscriptDescribesEveryRollAndEachMatchEnd) {
    app::SimOptions o;
    o.matches = 3;
    o.mode = 0;
    o.players = 3;
    std::stringstream transcript;
    const auto report = app::runSimulation(o, &transcript);
    std::string line;
    int headers = 0, rolls = 0, ends = 0;
    while (std::getline(transcript, line)) {
        const auto j = nlohmann::json::parse(line);
        if (j.contains("paths")) {
            ++headers;
            ASSERT_EQ(j["paths"].size(), 4u);
            for (auto& path : j["paths"])
                ASSERT_EQ(path.size(), 62u);
            // Index 4 of seat 1 is index 17 of seat 0: the same loop square.
            EXPECT_EQ(j["paths"][1][4], j["paths"][0][17]);
            EXPECT_EQ(j["players"], 3);
        } else if (j.contains("roll")) {
            ++rolls;
            const int roll = j["roll"];
            EXPECT_GE(roll, 1);
            EXPECT_LE(roll, 6);
            EXPECT_TRUE(j["pieces"][1].empty());  // seat 1 takes no part with three players
            // A ban holds unless every value was banned or the forced six applies.
            if (j["banned"].size() < 6 && j["rollCounter"] != 3) {
                for (auto& v : j["banned"])
                    EXPECT_NE(v, roll);
            }
        } else if (j.contains("winner")) {
            ++ends;
        }
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(static_cast<std::uint64_t>(rolls), report.rolls);
}

// Expert seats in every mode and seat count: they choose among their moveable pieces, the
// invariants hold after every hand-over, every match ends, and a run is the same transcript
// again, also spread over threads.
class ExpertSeats : public ::testing::TestWithParam<SoakCase> {};

TEST_P(ExpertSeats, KeepTheRulesAndGiveTheSameTranscriptForASeed) {
    const auto c = GetParam();
    app::SimOptions o;
    o.mode = c.mode;
    o.players = c.players;
    o.matches = 20;
    o.seed = static_cast<std::uint64_t>(500 + 10 * c.mode + c.players);
    o.seats = {app::SeatPolicy::Expert, app::SeatPolicy::Strategy, app::SeatPolicy::Expert,
               app::SeatPolicy::Random};
    o.check = true;
    std::stringstream transcript, again;
    const auto report = app::runSimulation(o, &transcript);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    int wins = 0;
    for (int w : report.wins)
        wins += w;
    EXPECT_EQ(wins, o.matches);
    int expertChoices = 0;
    std::string line;
    while (std::getline(transcript, line)) {
        const auto j = nlohmann::json::parse(line);
        if (!j.contains("policy") || j["chosen"].is_null()) continue;
        const int seat = j["seat"];
        EXPECT_EQ(j["policy"], seat == 0 || seat == 2 ? "expert"
                               : seat == 1            ? "strategy"
                                                      : "random");
        const auto& moveable = j["moveable"];
        EXPECT_NE(std::find(moveable.begin(), moveable.end(), j["chosen"]), moveable.end()) << line;
        if (j["policy"] == "expert") {
            ++expertChoices;
            EXPECT_TRUE(j["scores"].empty());
        }
    }
    EXPECT_GT(expertChoices, 0);
    o.jobs = 3;
    app::runSimulation(o, &again);
    EXPECT_EQ(transcript.str(), again.str());
}

INSTANTIATE_TEST_SUITE_P(ModesAndSeats, ExpertSeats, ::testing::ValuesIn(soakCases()));

struct StrengthCase {
    int mode;
    int players;
    app::SeatPolicy others;
    double atLeast;  // seat 0's share of the wins
};

// A fixed seeded run each: the expert is well above its share (a quarter, or a half one to
// one) and above the Standard strategy against random seats; Master one to one, where the
// learned table reads the position, it loses only a few matches. The README's table has the long
// runs.
TEST(ExpertStrength, WinsWellAboveItsShare) {
    const std::vector<StrengthCase> cases = {
        {2, 4, app::SeatPolicy::Random, 0.7},   {2, 4, app::SeatPolicy::Strategy, 0.35},
        {2, 2, app::SeatPolicy::Random, 0.93},  {2, 2, app::SeatPolicy::Strategy, 0.75},
        {0, 4, app::SeatPolicy::Strategy, 0.3}, {1, 4, app::SeatPolicy::Strategy, 0.3},
    };
    for (const StrengthCase& c : cases) {
        app::SimOptions o;
        o.mode = c.mode;
        o.players = c.players;
        o.matches = 300;
        o.seed = 77;
        o.jobs = 2;
        o.seats = {app::SeatPolicy::Expert, c.others, c.others, c.others};
        const double rate = app::runSimulation(o, nullptr).wins[0] / double(o.matches);
        EXPECT_GE(rate, c.atLeast) << "mode " << c.mode << ", " << c.players << " players";
    }
}

// The default jobs follow the CPUs the process may run on (as taskset narrows them), not the
// machine's cores: narrowed to one CPU, then to two when there are two, then given back.
TEST(DefaultJobs, FollowTheAffinitySet) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(app::defaultJobs(), CPU_COUNT(&all));
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE && cpus.size() < 2; ++c)
        if (CPU_ISSET(c, &all)) cpus.push_back(c);
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (std::size_t n = 1; n <= cpus.size(); ++n) {
        CPU_SET(cpus[n - 1], &narrow);
        ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
        EXPECT_EQ(app::allowedCpus(), static_cast<int>(n));
        EXPECT_EQ(app::defaultJobs(), static_cast<int>(n));
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(app::defaultJobs(), CPU_COUNT(&all));
}

}  // namespace
