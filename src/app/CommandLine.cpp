#include "app/CommandLine.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/HeapCount.h"
#include "app/Monkey.h"
#include "app/Simulation.h"
#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/DataDir.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/FrontEnd.h"
#include "ui/UIManager.h"

namespace app {
namespace {

constexpr const char* kUsage =
    R"(usage: ludo [options]            play in a window (a headless demo when there is no display)
       ludo sim [sim options]     simulate all-computer matches
       ludo bench                 the fixed benchmark workload and its signature

options:
  --help, -h          this text
  --headless          play one all-computer demo match and print its moves
  --seed N            seed of the random source (default 1)
  --data-dir DIR      keep the store and settings.ini in DIR instead of the XDG data folder
  --lang en|tr        the language of a first run (default: the system's)
  --size WxH          window size (default 540x960, fitted to the screen)
  --fullscreen        start in full screen (F11 switches)
  --screenshot FILE   save the canvas (1080 x 1920, PNG or .bmp) after the first frames, then quit
  --after SECONDS     take the screenshot after this much game time instead
  --state FILE        write the game's state as JSON at exit and with the screenshot
  --on-signal         keep running: SIGUSR1 writes the state and the screenshot (for scripts)
  --stats             print start-up time, CPU per frame and memory at exit
  --verbose           print the game's info lines too

keys: Space rolls, Tab/arrows pick a piece, Enter moves it, 1-4 move that piece, Esc is back,
      F11 full screen

sim options:
  --mode quick|classic|master|0|1|2   rule set (default classic)
  --players 2|3|4                     seats in play (default 4)
  --speed 0|1|2                       game speed: Normal, Fast, Faster (default 0)
  --matches N                         number of matches (default 100)
  --seed N                            seed of the run (default 1)
  --seats P,P,P,P                     per seat: strategy, random or expert
                                      (default all strategy)
  --json                              one JSON object on stdout instead of the table
  --transcript FILE                   every roll of every match as JSON Lines
  --check                             check the match invariants after every hand-over
  --jobs N                            threads to spread the matches over (default: one per CPU
                                      the process may use;
                                      the output is the same for any N)
  --diff N                            play N matches headless and through the full game's scene
                                      and compare their transcripts (exit code 1 on a difference)
  --monkey HOURS                      random presses on the whole game for HOURS of virtual time
)";

std::optional<long long> parseInt(std::string_view s) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Seeds are unsigned 64-bit: every value from 0 to 2^64 - 1.
std::optional<std::uint64_t> parseSeed(std::string_view s) {
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// The value after an option; none at the end of the line or when the next word is an option
// itself (`--data-dir --verbose` forgot the folder).
std::optional<std::string_view> optionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i) {
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
    return args[++i];
}

constexpr const char* kSeedRefused = "--seed takes a whole number from 0 to 18446744073709551615";

// The seed that follows `--seed` at args[i].
std::optional<std::uint64_t> seedValue(const std::vector<std::string_view>& args, std::size_t& i) {
    const auto v = optionValue(args, i);
    return v ? parseSeed(*v) : std::nullopt;
}

std::optional<int> parseMode(std::string_view s) {
    if (s == "quick" || s == "0") return 0;
    if (s == "classic" || s == "1") return 1;
    if (s == "master" || s == "2") return 2;
    return std::nullopt;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "ludo: %s\n(see ludo --help)\n", message.c_str());
    return 2;
}

struct Spread {
    double mean = 0, sd = 0;
};

template <class F>
Spread spread(const std::vector<MatchResult>& rs, F field) {
    Spread s;
    if (rs.empty()) return s;
    for (auto& r : rs)
        s.mean += field(r);
    s.mean /= static_cast<double>(rs.size());
    for (auto& r : rs)
        s.sd += (field(r) - s.mean) * (field(r) - s.mean);
    s.sd = std::sqrt(s.sd / static_cast<double>(rs.size()));
    return s;
}

nlohmann::json reportJson(const SimOptions& o, const SimReport& r) {
    nlohmann::json seats = nlohmann::json::array();
    for (int s = 0; s < 4; ++s)
        seats.push_back(
            {{"seat", s},
             {"policy", policyName(o.seats[static_cast<std::size_t>(s)])},
             {"wins", r.wins[static_cast<std::size_t>(s)]},
             {"rate",
              o.matches > 0 ? r.wins[static_cast<std::size_t>(s)] / double(o.matches) : 0.0}});
    auto stat = [&](auto f) {
        auto s = spread(r.results, f);
        return nlohmann::json{{"mean", s.mean}, {"sd", s.sd}};
    };
    return {{"mode", o.mode},
            {"players", o.players},
            {"speed", o.speed},
            {"matches", o.matches},
            {"seed", o.seed},
            {"seats", seats},
            {"moves", stat([](const MatchResult& m) { return double(m.moves); })},
            {"rolls", stat([](const MatchResult& m) { return double(m.rolls); })},
            {"captures", stat([](const MatchResult& m) { return double(m.captures); })},
            {"virtualSeconds", stat([](const MatchResult& m) { return m.virtualSeconds; })},
            {"wallSeconds", r.wallSeconds},
            {"signature", r.signature()},
            {"faults", r.faults}};
}

int runSim(const std::vector<std::string_view>& args) {
    SimOptions o;
    bool json = false;
    std::string transcriptPath;
    long long monkeyHours = 0;
    long long diffMatches = 0;
    o.jobs = defaultJobs();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        auto value = [&] { return optionValue(args, i); };
        if (a == "--json") {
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
                    return fail("--seats takes strategy, random or expert for each of four seats");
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
    std::ofstream transcript;
    if (!transcriptPath.empty()) {
        transcript.open(transcriptPath);
        if (!transcript) return fail("cannot write " + transcriptPath);
    }
    if (monkeyHours > 0) {
        MonkeyOptions m;
        m.seed = o.seed;
        m.virtualHours = static_cast<double>(monkeyHours);
        platform::Log::setSink({});  // the monkey pauses and resumes thousands of times
        const MonkeyReport r = runMonkey(m);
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
        const std::string difference = compareWithScene(o);
        std::printf("%d matches headless and through the scene: %s\n", o.matches,
                    difference.empty() ? "the same transcripts, no faults" : "they differ");
        if (!difference.empty()) std::printf("%s\n", difference.c_str());
        return difference.empty() ? 0 : 1;
    }
    const bool showProgress = o.matches >= 200 && (!json || isatty(STDOUT_FILENO));
    auto progress = [&](int done) {
        if (showProgress && (done % 100 == 0 || done == o.matches))
            std::fprintf(stderr, "\r%d/%d matches", done, o.matches);
    };
    const SimReport r = runSimulation(o, transcript.is_open() ? &transcript : nullptr, progress);
    if (showProgress) std::fputc('\n', stderr);
    if (transcript.is_open()) {
        transcript.close();
        if (transcript.fail()) {
            std::fprintf(stderr, "ludo: could not write the transcript to %s\n",
                         transcriptPath.c_str());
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
        auto line = [&](const char* name, auto f) {
            auto s = spread(r.results, f);
            std::printf("  %-16s mean %9.2f  sd %8.2f\n", name, s.mean, s.sd);
        };
        line("moves", [](const MatchResult& m) { return double(m.moves); });
        line("rolls", [](const MatchResult& m) { return double(m.rolls); });
        line("captures", [](const MatchResult& m) { return double(m.captures); });
        line("virtual seconds", [](const MatchResult& m) { return m.virtualSeconds; });
        std::printf("  %.3f s wall, %.0f matches/s, %d jobs, signature %016llx\n", r.wallSeconds,
                    r.wallSeconds > 0 ? o.matches / r.wallSeconds : 0.0, o.jobs,
                    static_cast<unsigned long long>(r.signature()));
        for (auto& f : r.faults)
            std::printf("  FAULT %s\n", f.c_str());
    }
    return r.faults.empty() ? 0 : 1;
}

int runBench() {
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

// Prints one all-computer match as it is played.
class DemoPrinter : public match::MatchObserver {
  public:
    explicit DemoPrinter(match::GameManager& gm) : gm_(gm) {}
    void rolled(bool, int, int) override {
        std::printf("[%7.2fs] seat %d (%s) rolls %d\n", now(), gm_.currentPlayerIndex.get(),
                    colour(gm_.currentPlayerIndex), gm_.rolledDice.get());
    }
    void chose(const std::vector<board::Piece*>&, const std::vector<float>&,
               board::Piece* p) override {
        if (p == nullptr) return;
        std::printf("           moves piece %d from %d\n", p->startingPositionIndex.get(),
                    p->currentLocationIndex.get());
    }
    void captured(board::Piece& t) override {
        std::printf("           captures seat %d's piece %d\n", t.playerIndex,
                    t.startingPositionIndex.get());
    }
    void ended(int winner) override { std::printf("seat %d (%s) wins\n", winner, colour(winner)); }

  private:
    double now() const { return platform::Engine::current().time(); }
    const char* colour(int seat) const {
        static constexpr const char* kNames[4] = {"red", "green", "yellow", "blue"};
        return kNames[gm_.colourOf(seat)];
    }
    match::GameManager& gm_;
};

int runHeadlessDemo(std::uint64_t seed) {
    platform::App::setInternetReachable(false);
    Game game(Game::Options{seed});
    auto& gm = game.gameManager();
    DemoPrinter printer(gm);
    gm.observer = &printer;
    gm.GameMode = 0;
    gm.PlayerCount = 4;
    gm.startGameWithAI(0);
    gm.makeEveryoneAI();
    gm.Dice->button->invoke();
    bool ended = false;
    gm.onMatchEnded = [&ended](int) { ended = true; };
    game.engine().runUntil([&] { return ended; }, 4 * 3600.0, true);
    gm.onMatchEnded = nullptr;
    gm.observer = nullptr;
    std::printf("%d rolls, %.0f virtual seconds\n", gm.stats.rolls, game.engine().time());
    return ended ? 0 : 1;
}

struct WindowArgs {
    std::uint64_t seed = 1;
    bool headless = false;
    bool verbose = false;
    std::optional<localization::SystemLanguage> language;
    std::string dataDir;
    platform::sdl::FrontEndOptions frontEnd;
};

localization::SystemLanguage systemLanguage() {
    switch (platform::App::systemLanguage()) {
        case platform::SystemLanguage::Turkish:
            return localization::SystemLanguage::Turkish;
        case platform::SystemLanguage::German:
            return localization::SystemLanguage::German;
        case platform::SystemLanguage::English:
            return localization::SystemLanguage::English;
        default:
            return localization::SystemLanguage::Other;
    }
}

int runWindow(WindowArgs& a) {
    std::string whyNot;
    auto frontEnd = platform::sdl::FrontEnd::open(a.frontEnd, whyNot);
    if (!frontEnd) {
        // What was asked of the window cannot be had without one: say so rather than exit 0.
        if (!a.frontEnd.screenshot.empty() || !a.frontEnd.state.empty()) {
            std::fprintf(stderr, "ludo: no window for --screenshot or --state (%s)\n",
                         whyNot.c_str());
            return 1;
        }
        std::printf("%s: playing a headless demo match.\n", whyNot.c_str());
        return runHeadlessDemo(a.seed);
    }
    frontEnd->installAudio();  // before the managers make their sources
    if (!a.dataDir.empty()) platform::DataDir::setOverride(a.dataDir);
    platform::DataDir::ensure();
    platform::Settings::load(platform::DataDir::file(platform::Settings::kFileName));
    auto previousStore = platform::KeyValueStore::install(platform::SqliteStore::openOrMemory(
        platform::DataDir::file(platform::SqliteStore::kFileName)));
    int rc = 0;
    {
        // Declared after the window, so the managers and their sounds go first.
        Game game(Game::Options{a.seed, a.language.value_or(systemLanguage()), true});
        rc = frontEnd->run(game.engine());
        platform::KeyValueStore::current().Save();
    }
    platform::KeyValueStore::install(std::move(previousStore));
    return rc;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    WindowArgs a;
    a.frontEnd.started = std::chrono::steady_clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    platform::Log::printToStderr(false);
    if (!args.empty() && args[0] == "sim") return runSim({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "bench") return runBench();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        auto value = [&] { return optionValue(args, i); };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--seed") {
            const auto n = seedValue(args, i);
            if (!n) return fail(kSeedRefused);
            a.seed = *n;
        } else if (arg == "--data-dir" || arg == "--screenshot" || arg == "--state") {
            auto v = value();
            if (!v || v->empty()) return fail(std::string(arg) + " takes a path");
            if (arg == "--data-dir") a.dataDir = std::string(*v);
            if (arg == "--screenshot") a.frontEnd.screenshot = std::string(*v);
            if (arg == "--state") a.frontEnd.state = std::string(*v);
        } else if (arg == "--after") {
            auto v = value();
            double seconds = -1;
            if (v) {
                auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seconds);
                if (ec != std::errc() || p != v->data() + v->size()) seconds = -1;
            }
            // A day of game time is more than any script waits; inf or 1e308 would never end.
            constexpr double kLongestWait = 86400.0;
            if (!(seconds >= 0 && seconds <= kLongestWait))
                return fail("--after takes a number of seconds from 0 to 86400");
            a.frontEnd.after = seconds;
        } else if (arg == "--size") {
            auto v = value();
            const auto x = v ? v->find('x') : std::string_view::npos;
            auto w = x != std::string_view::npos ? parseInt(v->substr(0, x)) : std::nullopt;
            auto h = x != std::string_view::npos ? parseInt(v->substr(x + 1)) : std::nullopt;
            if (!w || !h || *w < 100 || *h < 100 || *w > 16384 || *h > 16384)
                return fail("--size takes WIDTHxHEIGHT, for example 540x960");
            a.frontEnd.width = static_cast<int>(*w);
            a.frontEnd.height = static_cast<int>(*h);
        } else if (arg == "--lang") {
            auto v = value();
            if (v && *v == "en")
                a.language = localization::SystemLanguage::English;
            else if (v && *v == "tr")
                a.language = localization::SystemLanguage::Turkish;
            else
                return fail("--lang takes en or tr");
        } else if (arg == "--fullscreen") {
            a.frontEnd.fullscreen = true;
        } else if (arg == "--on-signal") {
            a.frontEnd.onSignal = true;
        } else if (arg == "--stats") {
            a.frontEnd.stats = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    if (a.verbose) platform::Log::printToStderr(true);
    if (a.headless && (!a.frontEnd.screenshot.empty() || !a.frontEnd.state.empty()))
        return fail("--screenshot and --state need the window, not --headless");
    if (a.headless) return runHeadlessDemo(a.seed);
    return runWindow(a);
}

}  // namespace app
