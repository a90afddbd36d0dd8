#include "sim/Simulation.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "core/Invariants.h"
#include "sim/ComputerMatch.h"
#include "sim/Transcript.h"

namespace app {

core::MatchSetup matchSetupOf(const SimOptions& o, std::uint64_t seed) {
    core::MatchSetup m;
    m.mode = o.mode;
    m.players = o.players;
    m.speed = o.speed;
    m.seed = seed;
    for (std::size_t s = 0; s < 4; ++s) {
        m.randomChoice[s] = o.seats[s] == SeatPolicy::Random;
        m.expertChoice[s] = o.seats[s] == SeatPolicy::Expert;
        m.easyChoice[s] = o.seats[s] == SeatPolicy::Easy;
    }
    return m;
}

namespace {

// One match played by a worker, waiting for its turn on the frame grid. Slots of neighbouring
// matches are written by different workers at once: each keeps to cache lines of its own.
struct alignas(64) Played {
    core::MatchOutcome outcome;
    core::MatchTime time;
    std::string lines;  // header and roll lines
    std::vector<std::string> faults;
};

// Plays one match after another into slots; one per worker thread, kept for the whole run so
// that its buffers are reused.
class MatchPlayer {
  public:
    MatchPlayer(const SimOptions& o, bool transcript)
        : options_(o), transcript_(transcript), recorder_(o, transcript ? &out_ : nullptr, true) {}

    void play(int m, Played& slot) {
        const std::uint64_t seed = matchSeed(options_.seed, m);
        out_.str({});
        if (transcript_) out_ << transcriptHeader(m, options_, seed).dump() << '\n';
        recorder_.begin(m);
        // Its spans matter only to a start past the steady bound, where takeTurn replays it.
        slot.time.keepSpans(false);
        slot.outcome = match_.play(matchSetupOf(options_, seed), slot.time,
                                   transcript_ || options_.check ? &recorder_ : nullptr);
        recorder_.finish();
        slot.lines = out_.str();
        slot.faults.swap(recorder_.faults());
    }

  private:
    const SimOptions& options_;
    bool transcript_;
    core::ComputerMatch match_;
    std::ostringstream out_;
    TranscriptRecorder recorder_;
};

// The end frame of match `m` begun in `frame`, played again with every span kept.
std::int64_t replayedEnd(const SimOptions& o, int m, std::int64_t frame) {
    core::MatchTime time;
    core::ComputerMatch().play(matchSetupOf(o, matchSeed(o.seed, m)), time);
    return time.endFrame(frame);
}

// Matches played ahead of the one taking its turn on the frame grid, in chunks over a window of
// slots: a worker takes the next chunk as soon as its slots have taken their turn, so no worker
// waits for a batch's slowest match, and memory stays flat however many matches there are.
// Workers and the grid meet once a chunk, not once a match.
class MatchPipeline {
  public:
    MatchPipeline(const SimOptions& o, bool transcript, int jobs)
        : chunks_(static_cast<std::size_t>(jobs) * kChunksPerJob),
          slots_(chunks_.size() * kChunk),
          count_(o.matches) {
        for (int t = 0; t < jobs; ++t)
            workers_.emplace_back([this, &o, transcript] { work(MatchPlayer(o, transcript)); });
    }
    ~MatchPipeline() {
        // Workers still waiting for slots are released; they find no match left.
        next_.store(count_);
        taken_.store(count_);
        taken_.notify_all();
    }

    // Match `m`'s slot once it is played; matches are taken in order.
    Played& await(int m) {
        const int c = m / kChunk;
        std::atomic<int>& done = chunks_[static_cast<std::size_t>(c % window())].done;
        for (int held = done.load(std::memory_order_acquire); held != c;
             held = done.load(std::memory_order_acquire))
            done.wait(held, std::memory_order_acquire);
        return slotOf(m);
    }
    // Match `m` has taken its turn; its chunk's slots are free once its last match has.
    void release(int m) {
        if ((m + 1) % kChunk != 0 && m + 1 != count_) return;
        taken_.store(m / kChunk + 1, std::memory_order_release);
        taken_.notify_all();
    }

  private:
    static constexpr int kChunk = 16;
    static constexpr int kChunksPerJob = 4;
    struct alignas(64) Chunk {
        std::atomic<int> done{-1};  // the chunk these slots hold once all of it is played
    };

    int window() const { return static_cast<int>(chunks_.size()); }
    Played& slotOf(int m) { return slots_[static_cast<std::size_t>(m % (window() * kChunk))]; }

    void work(MatchPlayer&& player) {
        const int chunks = (count_ + kChunk - 1) / kChunk;
        for (int c = next_.fetch_add(1); c < chunks; c = next_.fetch_add(1)) {
            // The slots are free once the chunk a window earlier has taken its turn.
            for (int taken = taken_.load(std::memory_order_acquire); c >= taken + window();
                 taken = taken_.load(std::memory_order_acquire))
                taken_.wait(taken, std::memory_order_acquire);
            for (int m = c * kChunk; m < std::min(count_, (c + 1) * kChunk); ++m)
                player.play(m, slotOf(m));
            std::atomic<int>& done = chunks_[static_cast<std::size_t>(c % window())].done;
            done.store(c, std::memory_order_release);
            done.notify_all();
        }
    }

    std::vector<Chunk> chunks_;
    std::vector<Played> slots_;
    const int count_;
    std::atomic<int> next_{0};           // the next chunk to play
    std::atomic<int> taken_{0};          // chunks that have taken their turn
    std::vector<std::jthread> workers_;  // last: joined before the slots go
};

}  // namespace

const char* policyName(SeatPolicy policy) {
    switch (policy) {
        case SeatPolicy::Random:
            return "random";
        case SeatPolicy::Expert:
            return "expert";
        case SeatPolicy::Easy:
            return "easy";
        case SeatPolicy::Strategy:
            break;
    }
    return "strategy";
}

bool parsePolicy(std::string_view name, SeatPolicy& policy) {
    for (SeatPolicy p :
         {SeatPolicy::Strategy, SeatPolicy::Random, SeatPolicy::Expert, SeatPolicy::Easy})
        if (name == policyName(p)) {
            policy = p;
            return true;
        }
    return false;
}

int allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // A process's CPU set can be narrower than the machine (taskset, cgroups, containers).
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int defaultJobs() {
    return std::max(1, allowedCpus());
}

std::uint64_t matchSeed(std::uint64_t seed, int match) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(match) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RunningSpread::add(double x) {
    ++n_;
    sum_ += x;
    const double before = runningMean_;
    runningMean_ += (x - before) / static_cast<double>(n_);
    squares_ += (x - before) * (x - runningMean_);
}

double RunningSpread::sd() const {
    return n_ > 0 ? std::sqrt(std::max(0.0, squares_) / static_cast<double>(n_)) : 0.0;
}

void SimReport::add(const MatchResult& r) {
    ++matches;
    if (r.winner >= 0) ++wins[static_cast<std::size_t>(r.winner)];
    rolls += static_cast<std::uint64_t>(r.rolls);
    spreads.moves.add(r.moves);
    spreads.rolls.add(r.rolls);
    spreads.captures.add(r.captures);
    spreads.virtualSeconds.add(r.virtualSeconds);
    auto mix = [this](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            signature_ ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xFF;
            signature_ *= 0x100000001b3ull;
        }
    };
    mix(r.winner);
    mix(r.moves);
    mix(r.rolls);
}

SimReport runSimulation(const SimOptions& options, std::ostream* transcript,
                        const std::function<void(int)>& progress) {
    SimReport report;
    const auto started = std::chrono::steady_clock::now();
    // No more threads than matches: a short run starts none it cannot use.
    const int jobs = std::clamp(options.jobs, 1, std::max(1, options.matches));
    std::int64_t frame = 0;
    // Each match takes its turn on the frame grid in match order, where its time is resolved.
    auto takeTurn = [&](int m, Played& slot) {
        const std::int64_t end = slot.time.resolvesFrom(frame) ? slot.time.endFrame(frame)
                                                               : replayedEnd(options, m, frame);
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
        report.add(r);
        report.events += slot.time.events();
        report.faults.insert(report.faults.end(), slot.faults.begin(), slot.faults.end());
        if (transcript != nullptr) *transcript << slot.lines << transcriptEnd(m, r).dump() << '\n';
        if (progress) progress(m + 1);
    };
    if (jobs == 1) {
        MatchPlayer player(options, transcript != nullptr);
        Played slot;
        for (int m = 0; m < options.matches; ++m) {
            player.play(m, slot);
            takeTurn(m, slot);
        }
    } else if (options.matches > 0) {
        MatchPipeline pipeline(options, transcript != nullptr, jobs);
        for (int m = 0; m < options.matches; ++m) {
            takeTurn(m, pipeline.await(m));
            pipeline.release(m);
        }
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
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
