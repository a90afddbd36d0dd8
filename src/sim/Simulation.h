#pragma once
// All-computer matches: statistics, transcripts, invariant checks and the benchmark workload. They
// run on the plain-data match core (spread over threads when asked); the same matches through the
// full game's managers and scene, fast-forwarded on the virtual clock, give the same transcripts
// byte for byte (`runSceneSimulation`, the differential check).
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/MatchSetup.h"

namespace app {

enum class SeatPolicy { Strategy, Random, Expert, Easy };
// The policy's name in options and transcripts: "strategy", "random", "expert", "easy".
const char* policyName(SeatPolicy policy);
// The policy a name stands for; false for another word.
bool parsePolicy(std::string_view name, SeatPolicy& policy);

struct SimOptions {
    int mode = 1;
    int players = 4;
    int speed = 0;
    int matches = 100;
    std::uint64_t seed = 1;
    std::array<SeatPolicy, 4> seats{};
    bool check = false;                   // run the invariant checker after every hand-over
    double maxMatchSeconds = 4 * 3600.0;  // a match longer than this in virtual time has stalled
    int jobs = 1;                         // threads the headless runner spreads matches over
};

struct MatchResult {
    int winner = -1;
    int moves = 0;
    int rolls = 0;
    int captures = 0;
    double virtualSeconds = 0;
};

// A field's mean and standard deviation over the matches, taken in as they end (Welford's
// running sum of squared deviations): a run's memory does not grow with its matches.
class RunningSpread {
  public:
    void add(double x);
    double mean() const { return n_ > 0 ? sum_ / static_cast<double>(n_) : 0.0; }
    double sd() const;

  private:
    std::uint64_t n_ = 0;
    // The mean is the plain sum's (as a sum over the matches gives it); Welford's own running
    // mean serves the squares only.
    double sum_ = 0, runningMean_ = 0, squares_ = 0;
};

struct SimReport {
    int matches = 0;  // matches played
    // Each match's moves, rolls, captures and virtual seconds.
    struct Spreads {
        RunningSpread moves, rolls, captures, virtualSeconds;
    } spreads;
    std::array<int, 4> wins{};
    std::uint64_t rolls = 0;
    std::uint64_t events = 0;  // the scene: routine resumptions and tween completions; headless:
                               // timed actions
    std::uint64_t frames = 0;  // frames the engine processed (the scene runner only)
    double wallSeconds = 0;
    std::vector<std::string> faults;  // invariant breaks and stalls, with the match number
    // A hash of the outcomes in match order: winners, moves and rolls.
    std::uint64_t signature() const { return signature_; }
    // Counts a match that ended (in match order): its win, rolls, spreads and signature.
    void add(const MatchResult& r);

  private:
    std::uint64_t signature_ = 0xcbf29ce484222325ull;
};

// `transcript` (may be null) receives JSON Lines; `progress` is called after each match.
// Headless, on the match core; the output does not depend on `options.jobs`.
SimReport runSimulation(const SimOptions& options, std::ostream* transcript,
                        const std::function<void(int done)>& progress = {});
// The fixed benchmark: seeded four-, three- and two-seat runs of every mode, `matchesPerRun`
// matches each. `row` sees each run as it ends; the result folds every run's signature.
std::uint64_t runBenchWorkload(
    int matchesPerRun, const std::function<void(const SimOptions&, const SimReport&)>& row = {},
    int jobs = 1);

// The CPUs this process may run on (its affinity set), at least 1 when it cannot be read.
int allowedCpus();
// The headless runner's threads when none are asked for: one per CPU the process may run on.
int defaultJobs();

// The setup of a match of the run with `seed`: its mode, seats, speed and each seat's policy.
core::MatchSetup matchSetupOf(const SimOptions& options, std::uint64_t seed);

// One match's seed, derived from the run's seed.
std::uint64_t matchSeed(std::uint64_t seed, int match);

}  // namespace app
