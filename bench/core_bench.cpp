// The match core's pieces, one at a time, on positions taken from real matches: the dice limiter,
// the draw, threat analysis, the strategy's scoring and choice, a whole roll, a whole match.
#include <benchmark/benchmark.h>

#include <vector>

#include "sim/ComputerMatch.h"

namespace {

// Positions at the rolls of a few Classic matches, each with its roll set.
class Recorded : public core::MatchWatcher {
  public:
    // The copy is what lasts: the match goes on changing its own position after this call.
    void rolled(const core::Position& p, const core::SmallList&, int, int) override {
        positions.push_back(p);
    }
    std::vector<core::Position> positions;
};

// The first call plays twenty matches, seeds 1 to 20, and later calls reuse the result. The
// benchmarks call it ahead of their timed loop, so that play is never measured.
const std::vector<core::Position>& samples() {
    static const std::vector<core::Position> all = [] {
        Recorded r;
        core::ComputerMatch match;
        core::MatchTime time;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            core::MatchSetup setup;
            setup.seed = seed;
            match.play(setup, time, &r);
        }
        return r.positions;
    }();
    return all;
}

void BM_DiceLimiter(benchmark::State& state) {
    const auto& ps = samples();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::bannedValues(ps[i]));
        // Cycles through the positions, so the mean covers many kinds of roll; the remainder needs
        // at least one sample.
        i = (i + 1) % ps.size();
    }
}

void BM_Draw(benchmark::State& state) {
    // One fixed position, copied from the shared samples and drawn from again and again; it must
    // have at least six entries.
    core::Position p = samples()[5];
    core::Rng rng(7);
    const core::SmallList none;
    for (auto _ : state)
        benchmark::DoNotOptimize(core::drawRoll(p, none, rng));
}

void BM_CandidatesAndThreats(benchmark::State& state) {
    // Works on a copy, so nothing done to these positions can reach the set the other benchmarks
    // share.
    auto ps = samples();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::findCandidates(ps[i]));
        i = (i + 1) % ps.size();
    }
}

void BM_ScoreAndChoose(benchmark::State& state) {
    auto ps = samples();
    std::vector<core::SmallList> candidates;
    for (auto& p : ps)
        candidates.push_back(core::findCandidates(p));
    std::size_t i = 0;
    for (auto _ : state) {
        core::Position& p = ps[i];
        const core::SmallList& c = candidates[i];
        float scores[4] = {};
        core::scoreCandidates(p, c, scores);
        if (!c.empty()) benchmark::DoNotOptimize(core::chooseByScores(p, c, scores));
        i = (i + 1) % ps.size();
    }
}

void BM_WholeMatch(benchmark::State& state) {
    core::ComputerMatch match;
    core::MatchTime time;
    core::MatchSetup setup;
    setup.mode = static_cast<int>(state.range(0));
    std::uint64_t rolls = 0;
    for (auto _ : state) {
        // A new seed per iteration makes the mean cover different matches instead of one repeated.
        ++setup.seed;
        rolls += static_cast<std::uint64_t>(match.play(setup, time).rolls);
    }
    // kIsRate divides the total by the elapsed time, which makes modes with matches of unequal
    // length comparable.
    state.counters["rolls/s"] =
        benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DiceLimiter);
BENCHMARK(BM_Draw);
BENCHMARK(BM_CandidatesAndThreats);
BENCHMARK(BM_ScoreAndChoose);
BENCHMARK(BM_WholeMatch)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
