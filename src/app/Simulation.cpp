#include "app/Simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/ComputerMatch.h"
#include "core/Invariants.h"

namespace app {
namespace {

using nlohmann::json;

std::string pieceId(core::Occupant o) {
    return std::to_string(core::seatOf(o)) + "." + std::to_string(core::pieceOf(o));
}

std::string occupantId(core::Occupant o) {
    return core::isBadge(o) ? "badge" + std::to_string(core::seatOf(o)) : pieceId(o);
}

json header(int match, const SimOptions& o, std::uint64_t seed) {
    json paths = json::array();
    for (int s = 0; s < core::kSeats; ++s) {
        json ids = json::array();
        for (int i = 0; i < core::kPathLength; ++i)
            ids.push_back(core::squareName(core::squareAt(s, i)));
        paths.push_back(ids);
    }
    return json{{"match", match}, {"mode", o.mode},   {"players", o.players},
                {"seed", seed},   {"speed", o.speed}, {"paths", paths}};
}

json endLine(int match, const MatchResult& r) {
    return json{{"match", match},
                {"winner", r.winner},
                {"moves", r.moves},
                {"virtualSeconds", r.virtualSeconds}};
}

// Writes one match's roll lines and runs the checks at every hand-over.
class Recorder : public core::MatchWatcher {
  public:
    Recorder(const SimOptions& options, std::ostream* out) : options_(options), out_(out) {}

    void begin(int match) {
        match_ = match;
        faults_.clear();
    }
    void finish() { flush(); }
    std::vector<std::string>& faults() { return faults_; }

    void rolled(const core::Position& p, const core::SmallList& banned, int specialBefore,
                int rollCounterBefore) override {
        flush();
        if (out_ == nullptr) return;
        const int s = p.currentPlayerIndex;
        json bans = json::array();
        for (int i = 0; i < banned.size(); ++i)
            bans.push_back(banned[i]);
        pending_ = json{
            {"match", match_},
            {"seat", s},
            {"ai", p.current().isAI},
            {"policy",
             !p.current().isAI ? "human" : policyName(options_.seats[static_cast<std::size_t>(s)])},
            {"special", specialBefore},
            {"rollCounter", rollCounterBefore},
            {"banned", bans},
            {"roll", p.rolledDice},
            {"rewarded", false}};
        json pieces = json::array();
        for (const core::SeatState& seat : p.seats) {
            json list = json::array();
            if (seat.isActive)
                for (const core::PieceState& pc : seat.pieces)
                    list.push_back(pc.currentLocationIndex);
            pieces.push_back(list);
        }
        pending_["pieces"] = pieces;
        json squares = json::object();
        for (int id = 0; id < core::kSquareCount; ++id) {
            const core::Square& sq = p.square(id);
            if (sq.count == 0) continue;
            json list = json::array();
            for (int i = 0; i < sq.count; ++i)
                list.push_back(occupantId(sq[i]));
            squares[core::squareName(id)] = list;
        }
        pending_["squares"] = squares;
        pending_["moveable"] = json::array();
        pending_["scores"] = json::array();
        pending_["chosen"] = nullptr;
        pending_["captured"] = nullptr;
    }

    void chose(const core::Position&, const core::SmallList& candidates, const float* scores,
               int chosen) override {
        if (pending_.is_null()) return;
        json ids = json::array(), values = json::array();
        for (int i = 0; i < candidates.size(); ++i) {
            ids.push_back(candidates[i]);
            if (scores != nullptr) values.push_back(scores[i]);
        }
        pending_["moveable"] = ids;
        pending_["scores"] = values;
        pending_["chosen"] = chosen;
    }

    void captured(const core::Position&, core::Occupant target) override {
        if (!pending_.is_null()) pending_["captured"] = pieceId(target);
    }

    void handedOver(const core::Position& p) override {
        if (!options_.check) return;
        for (auto& f : core::checkPosition(p))
            faults_.push_back("match " + std::to_string(match_) + ": " + f);
    }

  private:
    void flush() {
        if (out_ != nullptr && !pending_.is_null()) *out_ << pending_.dump() << '\n';
        pending_ = nullptr;
    }

    const SimOptions& options_;
    std::ostream* out_;
    int match_ = 0;
    json pending_;
    std::vector<std::string> faults_;
};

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

// One match played by a worker, waiting for its turn on the frame grid.
struct Played {
    core::MatchOutcome outcome;
    core::MatchTime time;
    std::string lines;  // header and roll lines
    std::vector<std::string> faults;
};

// Plays matches [first, first + slots.size()) on `jobs` threads, each with its own match.
void playBatch(const SimOptions& o, bool transcript, int first, std::vector<Played>& slots,
               int jobs) {
    std::atomic<int> next{0};
    const int count = static_cast<int>(slots.size());
    auto work = [&] {
        core::ComputerMatch match;
        std::ostringstream out;
        Recorder recorder(o, transcript ? &out : nullptr);
        for (int i = next++; i < count; i = next++) {
            Played& slot = slots[static_cast<std::size_t>(i)];
            const int m = first + i;
            const std::uint64_t seed = matchSeed(o.seed, m);
            out.str({});
            if (transcript) out << header(m, o, seed).dump() << '\n';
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
    std::vector<std::jthread> threads;
    for (int t = 1; t < std::min(jobs, count); ++t)
        threads.emplace_back(work);
    work();
}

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
    // Matches are played in batches so that memory stays flat however many there are; each
    // batch then takes its turn on the frame grid in match order, where the time is resolved.
    const int batch = jobs * 64;
    std::vector<Played> slots;
    std::int64_t frame = 0;
    for (int first = 0; first < options.matches; first += batch) {
        slots.resize(static_cast<std::size_t>(std::min(batch, options.matches - first)));
        playBatch(options, transcript != nullptr, first, slots, jobs);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Played& slot = slots[i];
            const int m = first + static_cast<int>(i);
            const std::int64_t end = slot.time.endFrame(frame);
            MatchResult r;
            r.winner = slot.outcome.winner;
            r.moves = slot.outcome.moves;
            r.rolls = slot.outcome.rolls;
            r.captures = slot.outcome.captures;
            r.virtualSeconds = core::FrameGrid::timeOf(end) - core::FrameGrid::timeOf(frame);
            frame = end;
            if (r.virtualSeconds > options.maxMatchSeconds)
                report.faults.push_back("match " + std::to_string(m) +
                                        ": no end within the time bound");
            if (r.winner >= 0) ++report.wins[static_cast<std::size_t>(r.winner)];
            report.rolls += static_cast<std::uint64_t>(r.rolls);
            report.events += slot.time.spans().size();
            report.faults.insert(report.faults.end(), slot.faults.begin(), slot.faults.end());
            if (transcript != nullptr) *transcript << slot.lines << endLine(m, r).dump() << '\n';
            report.results.push_back(r);
            if (progress) progress(m + 1);
        }
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

std::string compareWithScene(const SimOptions& options) {
    SimOptions o = options;
    o.check = false;
    std::stringstream headless, scene;
    runSimulation(o, &headless);
    runSceneSimulation(o, &scene);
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
