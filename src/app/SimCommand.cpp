#include "app/SimCommand.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CommandWords.h"
#include "engine/SafeFile.h"
#include "sim/HeapCount.h"
#include "sim/Simulation.h"

namespace app {
namespace {

nlohmann::json reportJson(const SimOptions& o, const SimReport& r) {
    nlohmann::json seats = nlohmann::json::array();
    for (int s = 0; s < 4; ++s)
        seats.push_back(
            {{"seat", s},
             {"policy", policyName(o.seats[static_cast<std::size_t>(s)])},
             {"wins", r.wins[static_cast<std::size_t>(s)]},
             {"rate",
              o.matches > 0 ? r.wins[static_cast<std::size_t>(s)] / double(o.matches) : 0.0}});
    auto stat = [](const RunningSpread& s) {
        return nlohmann::json{{"mean", s.mean()}, {"sd", s.sd()}};
    };
    return {{"mode", o.mode},
            {"players", o.players},
            {"speed", o.speed},
            {"matches", o.matches},
            {"seed", o.seed},
            {"seats", seats},
            {"moves", stat(r.spreads.moves)},
            {"rolls", stat(r.spreads.rolls)},
            {"captures", stat(r.spreads.captures)},
            {"virtualSeconds", stat(r.spreads.virtualSeconds)},
            {"wallSeconds", r.wallSeconds},
            {"signature", r.signature()},
            {"faults", r.faults}};
}

}  // namespace

int runSimCommand(const std::vector<std::string_view>& args, const FullGameRuns* full) {
    SimOptions o;
    bool json = false;
    std::string transcriptPath;
    long long monkeyHours = 0;
    long long diffMatches = 0;
    o.jobs = defaultJobs();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        auto value = [&] { return optionValue(args, i); };
        if (isHelp(a)) {
            return printUsage();
        } else if (a == "--json") {
            json = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--monkey") {
            auto v = value();
            auto n = v ? parseInt(*v) : std::nullopt;
            if (!n || *n < 1 || *n > 100000)
                return fail("--monkey takes virtual hours, 1 to 100000");
            monkeyHours = *n;
        } else if (a == "--mode") {
            auto v = value();
            auto m = v ? parseMode(*v) : std::nullopt;
            if (!m) return fail("--mode takes quick, classic, master or 0, 1, 2");
            o.mode = *m;
        } else if (a == "--seed") {
            const auto n = seedValue(args, i);
            if (!n) return fail(kSeedRefused);
            o.seed = *n;
        } else if (a == "--jobs" || a == "--diff") {
            auto v = value();
            const long long n = v ? parseInt(*v).value_or(0) : 0;
            if (a == "--jobs") {
                if (n < 1 || n > 1024) return fail("--jobs takes 1 to 1024");
                o.jobs = static_cast<int>(n);
            } else {
                if (n < 1 || n > 100000000) return fail("--diff takes 1 to 100000000");
                diffMatches = n;
            }
        } else if (a == "--players" || a == "--speed" || a == "--matches") {
            auto v = value();
            auto n = v ? parseInt(*v) : std::nullopt;
            if (!n) return fail(std::string(a) + " takes a whole number");
            if (a == "--players") {
                if (*n < 2 || *n > 4) return fail("--players takes 2, 3 or 4");
                o.players = static_cast<int>(*n);
            } else if (a == "--speed") {
                if (*n < 0 || *n > 2) return fail("--speed takes 0, 1 or 2");
                o.speed = static_cast<int>(*n);
            } else {
                if (*n < 0 || *n > 100000000) return fail("--matches takes 0 to 100000000");
                o.matches = static_cast<int>(*n);
            }
        } else if (a == "--seats") {
            auto v = value();
            if (!v) return fail("--seats takes four policies");
            std::string_view rest = *v;
            for (std::size_t s = 0; s < 4; ++s) {
                const auto comma = rest.find(',');
                const auto word = rest.substr(0, comma);
                if (!parsePolicy(word, o.seats[s]))
                    return fail(
                        "--seats takes strategy, random, expert or easy for each of four seats");
                if ((comma == std::string_view::npos) != (s == 3))
                    return fail("--seats takes four policies");
                if (comma != std::string_view::npos) rest = rest.substr(comma + 1);
            }
        } else if (a == "--transcript") {
            auto v = value();
            if (!v) return fail("--transcript takes a file name");
            transcriptPath = std::string(*v);
        } else {
            return fail("unknown sim option " + std::string(a));
        }
    }
    if ((monkeyHours > 0 || diffMatches > 0) && full == nullptr) return kNeedsFullGame;
    if (auto refused = refusedOutput("transcript", transcriptPath)) return *refused;
    std::unique_ptr<platform::SafeFile> transcript;
    if (!transcriptPath.empty()) {
        std::string why;
        transcript = platform::SafeFile::create(transcriptPath, why);
        if (!transcript) {
            std::fprintf(stderr, "ludo: could not write the transcript to %s: %s\n",
                         transcriptPath.c_str(), why.c_str());
            return 1;
        }
    }
    if (monkeyHours > 0) {
        MonkeyOptions m;
        m.seed = o.seed;
        m.virtualHours = static_cast<double>(monkeyHours);
        const MonkeyReport r = full->runMonkey(m);
        std::printf(
            "monkey, seed %llu, %lld virtual hours: %llu actions, %d matches started, %d ended, "
            "%llu rolls\n",
            static_cast<unsigned long long>(o.seed), monkeyHours,
            static_cast<unsigned long long>(r.actions), r.matchesStarted, r.matchesEnded,
            static_cast<unsigned long long>(r.rolls));
        for (auto& f : r.faults)
            std::printf("  FAULT %s\n", f.c_str());
        return r.faults.empty() ? 0 : 1;
    }
    if (diffMatches > 0) {
        o.matches = static_cast<int>(diffMatches);
        const std::string difference = full->compareWithScene(o);
        std::printf("%d matches headless and through the scene: %s\n", o.matches,
                    difference.empty() ? "the same transcripts, no faults" : "they differ");
        if (!difference.empty()) std::printf("%s\n", difference.c_str());
        return difference.empty() ? 0 : 1;
    }
    // A progress line is for a person at a terminal: a log or a pipe gets none.
    const bool showProgress =
        o.matches >= 200 && isatty(STDERR_FILENO) && (!json || isatty(STDOUT_FILENO));
    auto progress = [&](int done) {
        if (showProgress && (done % 100 == 0 || done == o.matches))
            std::fprintf(stderr, "\r%d/%d matches", done, o.matches);
    };
    const SimReport r = runSimulation(o, transcript ? &transcript->stream() : nullptr, progress);
    if (showProgress) std::fputc('\n', stderr);
    if (transcript) {
        std::string why;
        if (!transcript->commit(why)) {
            std::fprintf(stderr, "ludo: could not write the transcript to %s: %s\n",
                         transcriptPath.c_str(), why.c_str());
            return 1;
        }
    }
    if (json) {
        std::cout << reportJson(o, r).dump() << '\n';
    } else {
        static constexpr const char* kModes[3] = {"quick", "classic", "master"};
        std::printf("%d matches, %s, %d players, speed %d, seed %llu\n", o.matches, kModes[o.mode],
                    o.players, o.speed, static_cast<unsigned long long>(o.seed));
        for (int s = 0; s < 4; ++s)
            std::printf("  seat %d (%s): %6d wins  %5.1f%%\n", s,
                        policyName(o.seats[static_cast<std::size_t>(s)]),
                        r.wins[static_cast<std::size_t>(s)],
                        o.matches ? 100.0 * r.wins[static_cast<std::size_t>(s)] / o.matches : 0.0);
        auto line = [](const char* name, const RunningSpread& s) {
            std::printf("  %-16s mean %9.2f  sd %8.2f\n", name, s.mean(), s.sd());
        };
        line("moves", r.spreads.moves);
        line("rolls", r.spreads.rolls);
        line("captures", r.spreads.captures);
        line("virtual seconds", r.spreads.virtualSeconds);
        std::printf("  %.3f s wall, %.0f matches/s, %d jobs, signature %016llx\n", r.wallSeconds,
                    r.wallSeconds > 0 ? o.matches / r.wallSeconds : 0.0, o.jobs,
                    static_cast<unsigned long long>(r.signature()));
        for (auto& f : r.faults)
            std::printf("  FAULT %s\n", f.c_str());
    }
    return r.faults.empty() ? 0 : 1;
}

int runBenchCommand(const std::vector<std::string_view>& args) {
    for (const auto a : args) {
        if (isHelp(a)) return printUsage();
        return fail("unknown bench option " + std::string(a));
    }
    static constexpr const char* kModes[3] = {"quick", "classic", "master"};
    std::printf("one core:\n%-8s %5s %7s %10s %10s %8s %11s  %s\n", "mode", "seats", "matches",
                "matches/s", "rolls/s", "ns/roll", "allocs/roll", "signature");
    std::vector<std::string> faults;
    std::uint64_t rolls = 0;
    double seconds = 0;
    std::uint64_t allocationsSoFar = heapAllocations.load();
    const std::uint64_t signature = runBenchWorkload(1000, [&](const SimOptions& o,
                                                               const SimReport& r) {
        const std::uint64_t now = heapAllocations.load();
        const double perRoll = static_cast<double>(now - allocationsSoFar) /
                               static_cast<double>(std::max<std::uint64_t>(1, r.rolls));
        allocationsSoFar = now;
        std::printf("%-8s %5d %7d %10.0f %10.0f %8.0f %11.4f  %016llx\n", kModes[o.mode], o.players,
                    o.matches, o.matches / r.wallSeconds, r.rolls / r.wallSeconds,
                    1e9 * r.wallSeconds / static_cast<double>(std::max<std::uint64_t>(1, r.rolls)),
                    perRoll, static_cast<unsigned long long>(r.signature()));
        std::fflush(stdout);
        rolls += r.rolls;
        seconds += r.wallSeconds;
        faults.insert(faults.end(), r.faults.begin(), r.faults.end());
    });
    std::printf("one core, whole workload: %.0f rolls/s, %.0f ns/roll\n", rolls / seconds,
                1e9 * seconds / static_cast<double>(rolls));
    // Allocations per roll in the steady state: one long run, whose buffers grow in its first
    // matches and are reused after.
    {
        SimOptions o;
        o.matches = 20000;
        o.seed = 2026;
        const std::uint64_t before = heapAllocations.load();
        const SimReport r = runSimulation(o, nullptr);
        const std::uint64_t allocations = heapAllocations.load() - before;
        if (heapCounting)
            std::printf(
                "heap allocations in a %d-match run (classic, 4 seats): %llu over %llu rolls, "
                "%.6f per roll; %.0f rolls/s\n",
                o.matches, static_cast<unsigned long long>(allocations),
                static_cast<unsigned long long>(r.rolls),
                static_cast<double>(allocations) / static_cast<double>(r.rolls),
                r.rolls / r.wallSeconds);
    }
    const int jobs = defaultJobs();
    const auto spreadStart = std::chrono::steady_clock::now();
    std::uint64_t spreadRolls = 0;
    const std::uint64_t spreadSignature = runBenchWorkload(
        1000, [&](const SimOptions&, const SimReport& r) { spreadRolls += r.rolls; }, jobs);
    const double spreadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - spreadStart).count();
    std::printf("%d jobs, whole workload: %.0f rolls/s (%.1fx one core)%s\n", jobs,
                spreadRolls / spreadSeconds, (spreadRolls / spreadSeconds) / (rolls / seconds),
                spreadSignature == signature ? "" : ", SIGNATURE DIFFERS");
    if (spreadSignature != signature) faults.push_back("the jobs run gave another signature");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %ld MB\n", usage.ru_maxrss / 1024);
    std::printf("signature %016llx\n", static_cast<unsigned long long>(signature));
    for (auto& f : faults)
        std::printf("FAULT %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace app
