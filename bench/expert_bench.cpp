// The expert seat's decision time on one core: the choices of seeded matches (an expert against
// three random seats, or one), replayed from their positions. Only choices among two or more
// pieces search; the slowest one is reported beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ai/Expert.h"
#include "ai/RaceTable.h"
#include "sim/ComputerMatch.h"

namespace {

struct Decision {
    core::Position position;
    core::SmallList candidates;
};

class Collector : public core::MatchWatcher {
  public:
    explicit Collector(std::vector<Decision>& out) : out_(out) {}
    void chose(const core::Position& p, const core::SmallList& candidates, const float* scores,
               int) override {
        if (scores == nullptr && p.currentPlayerIndex == 0 && candidates.size() > 1)
            out_.push_back({p, candidates});
    }

  private:
    std::vector<Decision>& out_;
};

std::vector<Decision> decisions(int mode, int players) {
    std::vector<Decision> out;
    Collector collector(out);
    core::ComputerMatch match;
    core::MatchTime time;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        core::MatchSetup setup;
        setup.mode = mode;
        setup.players = players;
        setup.seed = seed;
        setup.expertChoice[0] = true;
        setup.randomChoice = {false, true, true, true};
        match.play(setup, time, &collector);
    }
    return out;
}

// range(0) the mode, range(1) the seats in play.
void expertDecision(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    core::RaceTable::of(mode);  // built once, before the clock runs
    const std::vector<Decision> all = decisions(mode, static_cast<int>(state.range(1)));
    std::size_t next = 0;
    double slowest = 0;
    for (auto _ : state) {
        const Decision& d = all[next];
        next = (next + 1) % all.size();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(core::chooseExpert(d.position, d.candidates));
        slowest = std::max(
            slowest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["decisions"] = static_cast<double>(all.size());
    state.counters["slowest_ms"] = slowest * 1000.0;
}

}  // namespace

BENCHMARK(expertDecision)
    ->ArgNames({"mode", "seats"})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 4})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
