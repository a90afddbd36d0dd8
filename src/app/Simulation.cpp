#include "app/Simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/Transcript.h"
#include "core/ComputerMatch.h"
#include "core/Invariants.h"

namespace app {
namespace {

core::MatchSetup setupOf(const SimOptions& o, std::uint64_t seed) {
    core::MatchSetup m;
    m.mode = o.mode;
    m.players = o.players;
    m.speed = o.speed;
    m.seed = seed;
    for (std::size_t s = 0; s < 4; ++s) {
        m.randomChoice[s] = o.seats[s] == SeatPolicy::Random;
        m.expertChoice[s] = o.seats[s] == SeatPolicy::Expert;
    }
    return m;
}

// One match played by a worker, waiting for its turn on the frame grid. Slots of neighbouring
// matches are written by different workers at once: each keeps to cache lines of its own.
struct alignas(64) Played {
    core::MatchOutcome outcome;
    core::MatchTime time;
    std::string lines;  // header and roll lines
    std::vector<std::string> faults;
};

// Plays batches of matches on worker threads, one at a time, while the caller may take the
// previous batch's turn on the frame grid.
class BatchPlayer {
  public:
    // Plays matches [first, first + slots.size()) on `jobs` threads (one: here and now).
    void start(const SimOptions& o, bool transcript, int first, std::vector<Played>& slots,
               int jobs) {
        next_ = 0;
        auto work = [this, &o, transcript, first, &slots] {
            core::ComputerMatch match;
            std::ostringstream out;
            TranscriptRecorder recorder(o, transcript ? &out : nullptr, true);
            const int count = static_cast<int>(slots.size());
            for (int i = next_++; i < count; i = next_++) {
                Played& slot = slots[static_cast<std::size_t>(i)];
                const int m = first + i;
                const std::uint64_t seed = matchSeed(o.seed, m);
                out.str({});
                if (transcript) out << transcriptHeader(m, o, seed).dump() << '\n';
                recorder.begin(m);
                slot.outcome = match.play(setupOf(o, seed), slot.time,
                                          transcript || o.check ? &recorder : nullptr);
                recorder.finish();
                slot.lines = out.str();
                slot.faults.swap(recorder.faults());
            }
        };
        if (jobs <= 1) {
            work();
            return;
        }
        for (int t = 0; t < std::min(jobs, static_cast<int>(slots.size())); ++t)
            threads_.emplace_back(work);
    }
    void wait() { threads_.clear(); }  // jthreads join as they go
    ~BatchPlayer() { wait(); }

  private:
    std::atomic<int> next_{0};
    std::vector<std::jthread> threads_;
};

}  // namespace

const char* policyName(SeatPolicy policy) {
    switch (policy) {
        case SeatPolicy::Random:
            return "random";
        case SeatPolicy::Expert:
            return "expert";
        case SeatPolicy::Strategy:
            break;
    }
    return "strategy";
}

bool parsePolicy(std::string_view name, SeatPolicy& policy) {
    for (SeatPolicy p : {SeatPolicy::Strategy, SeatPolicy::Random, SeatPolicy::Expert})
        if (name == policyName(p)) {
            policy = p;
            return true;
        }
    return false;
}

int defaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::uint64_t matchSeed(std::uint64_t seed, int match) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(match) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t SimReport::signature() const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    };
    for (const auto& r : results) {
        mix(r.winner);
        mix(r.moves);
        mix(r.rolls);
    }
    return h;
}

SimReport runSimulation(const SimOptions& options, std::ostream* transcript,
                        const std::function<void(int)>& progress) {
    SimReport report;
    report.results.reserve(static_cast<std::size_t>(std::max(0, options.matches)));
    const auto started = std::chrono::steady_clock::now();
    const int jobs = std::max(1, options.jobs);
    // Matches are played in batches so that memory stays flat however many there are. Each
    // batch then takes its turn on the frame grid in match order, where its time is resolved,
    // while the workers play the next one.
    const int batch = jobs * 32;
    auto sizeFrom = [&](int first) {
        return static_cast<std::size_t>(std::min(batch, options.matches - first));
    };
    std::vector<Played> ready, playing;
    BatchPlayer player;
    if (options.matches > 0) {
        ready.resize(sizeFrom(0));
        player.start(options, transcript != nullptr, 0, ready, jobs);
        player.wait();
    }
    std::int64_t frame = 0;
    for (int first = 0; first < options.matches; first += batch) {
        if (first + batch < options.matches) {
            playing.resize(sizeFrom(first + batch));
            player.start(options, transcript != nullptr, first + batch, playing, jobs);
        }
        for (std::size_t i = 0; i < ready.size(); ++i) {
            Played& slot = ready[i];
            const int m = first + static_cast<int>(i);
            const std::int64_t end = slot.time.endFrame(frame);
            MatchResult r;
            r.winner = slot.outcome.winner;
            r.moves = slot.outcome.moves;
            r.rolls = slot.outcome.rolls;
            r.captures = slot.outcome.captures;
            r.virtualSeconds = core::FrameGrid::timeOf(end) - core::FrameGrid::timeOf(frame);
            frame = end;
            if (r.winner < 0 || r.virtualSeconds > options.maxMatchSeconds)
                report.faults.push_back("match " + std::to_string(m) +
                                        ": no end within the time bound");
            if (r.winner >= 0) ++report.wins[static_cast<std::size_t>(r.winner)];
            report.rolls += static_cast<std::uint64_t>(r.rolls);
            report.events += slot.time.spans().size();
            report.faults.insert(report.faults.end(), slot.faults.begin(), slot.faults.end());
            if (transcript != nullptr)
                *transcript << slot.lines << transcriptEnd(m, r).dump() << '\n';
            report.results.push_back(r);
            if (progress) progress(m + 1);
        }
        player.wait();
        std::swap(ready, playing);
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

std::string compareWithScene(const SimOptions& options) {
    // Both check the match after every hand-over: the scene's invariants are part of the test.
    SimOptions o = options;
    o.check = true;
    std::stringstream headless, scene;
    const SimReport fromCore = runSimulation(o, &headless);
    const SimReport fromScene = runSceneSimulation(o, &scene);
    if (!fromCore.faults.empty()) return "headless fault: " + fromCore.faults.front();
    if (!fromScene.faults.empty()) return "scene fault: " + fromScene.faults.front();
    std::string a, b;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(headless, a));
        const bool moreB = static_cast<bool>(std::getline(scene, b));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || a != b)
            return "line " + std::to_string(line) + "\n  headless: " + (moreA ? a : "(end)") +
                   "\n  scene:    " + (moreB ? b : "(end)");
    }
}

std::uint64_t runBenchWorkload(int matchesPerRun,
                               const std::function<void(const SimOptions&, const SimReport&)>& row,
                               int jobs) {
    std::uint64_t signature = 0xcbf29ce484222325ull;
    for (int mode : {2, 1, 0}) {
        for (int players : {4, 3, 2}) {
            SimOptions o;
            o.mode = mode;
            o.players = players;
            o.matches = matchesPerRun;
            o.seed = 2026;
            o.jobs = jobs;
            const SimReport r = runSimulation(o, nullptr);
            signature = (signature ^ r.signature()) * 0x100000001b3ull;
            if (row) row(o, r);
        }
    }
    return signature;
}

}  // namespace app
