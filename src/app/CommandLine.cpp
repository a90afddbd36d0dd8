#include "app/CommandLine.h"

#include <unistd.h>

#include <charconv>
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
#include "app/Simulation.h"
#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/UIManager.h"

namespace app {
namespace {

constexpr const char* kUsage = R"(usage: ludo [options]            play (headless demo when there is no window)
       ludo sim [sim options]     simulate all-computer matches
       ludo bench                 the fixed benchmark workload and its signature

options:
  --help, -h          this text
  --headless          play one all-computer demo match and print its moves
  --seed N            seed of the random source (default 1)

sim options:
  --mode quick|classic|master|0|1|2   rule set (default classic)
  --players 2|3|4                     seats in play (default 4)
  --speed 0|1|2                       game speed: Normal, Fast, Faster (default 0)
  --matches N                         number of matches (default 100)
  --seed N                            seed of the run (default 1)
  --seats P,P,P,P                     per seat: strategy or random (default all strategy)
  --json                              one JSON object on stdout instead of the table
  --transcript FILE                   every roll of every match as JSON Lines
  --check                             check the match invariants after every hand-over
)";

std::optional<long long> parseInt(std::string_view s) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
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
    for (auto& r : rs) s.mean += field(r);
    s.mean /= static_cast<double>(rs.size());
    for (auto& r : rs) s.sd += (field(r) - s.mean) * (field(r) - s.mean);
    s.sd = std::sqrt(s.sd / static_cast<double>(rs.size()));
    return s;
}

nlohmann::json reportJson(const SimOptions& o, const SimReport& r) {
    nlohmann::json seats = nlohmann::json::array();
    for (int s = 0; s < 4; ++s)
        seats.push_back({{"seat", s},
                         {"wins", r.wins[static_cast<std::size_t>(s)]},
                         {"rate", o.matches > 0 ? r.wins[static_cast<std::size_t>(s)] / double(o.matches) : 0.0}});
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--json") {
            json = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--mode") {
            auto v = value();
            auto m = v ? parseMode(*v) : std::nullopt;
            if (!m) return fail("--mode takes quick, classic, master or 0, 1, 2");
            o.mode = *m;
        } else if (a == "--players" || a == "--speed" || a == "--matches" || a == "--seed") {
            auto v = value();
            auto n = v ? parseInt(*v) : std::nullopt;
            if (!n) return fail(std::string(a) + " takes a whole number");
            if (a == "--players") {
                if (*n < 2 || *n > 4) return fail("--players takes 2, 3 or 4");
                o.players = static_cast<int>(*n);
            } else if (a == "--speed") {
                if (*n < 0 || *n > 2) return fail("--speed takes 0, 1 or 2");
                o.speed = static_cast<int>(*n);
            } else if (a == "--matches") {
                if (*n < 0 || *n > 100000000) return fail("--matches takes 0 to 100000000");
                o.matches = static_cast<int>(*n);
            } else {
                if (*n < 0) return fail("--seed takes a number of 0 or more");
                o.seed = static_cast<std::uint64_t>(*n);
            }
        } else if (a == "--seats") {
            auto v = value();
            if (!v) return fail("--seats takes four policies");
            std::string_view rest = *v;
            for (std::size_t s = 0; s < 4; ++s) {
                const auto comma = rest.find(',');
                const auto word = rest.substr(0, comma);
                if (word == "strategy") o.seats[s] = SeatPolicy::Strategy;
                else if (word == "random") o.seats[s] = SeatPolicy::Random;
                else return fail("--seats takes strategy or random for each of four seats");
                if (comma == std::string_view::npos) {
                    if (s != 3) return fail("--seats takes four policies");
                    rest = {};
                } else {
                    rest = rest.substr(comma + 1);
                }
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
    const bool showProgress = o.matches >= 200 && (!json || isatty(STDOUT_FILENO));
    auto progress = [&](int done) {
        if (showProgress && (done % 100 == 0 || done == o.matches))
            std::fprintf(stderr, "\r%d/%d matches", done, o.matches);
    };
    const SimReport r = runSimulation(o, transcript.is_open() ? &transcript : nullptr, progress);
    if (showProgress) std::fputc('\n', stderr);
    if (json) {
        std::cout << reportJson(o, r).dump() << '\n';
    } else {
        static constexpr const char* kModes[3] = {"quick", "classic", "master"};
        std::printf("%d matches, %s, %d players, speed %d, seed %llu\n", o.matches, kModes[o.mode], o.players,
                    o.speed, static_cast<unsigned long long>(o.seed));
        for (int s = 0; s < 4; ++s)
            std::printf("  seat %d (%s): %6d wins  %5.1f%%\n", s,
                        o.seats[static_cast<std::size_t>(s)] == SeatPolicy::Random ? "random" : "strategy",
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
        std::printf("  %.3f s wall, %.0f matches/s, signature %016llx\n", r.wallSeconds,
                    r.wallSeconds > 0 ? o.matches / r.wallSeconds : 0.0, static_cast<unsigned long long>(r.signature()));
        for (auto& f : r.faults) std::printf("  FAULT %s\n", f.c_str());
    }
    return r.faults.empty() ? 0 : 1;
}

int runBench() {
    static constexpr const char* kModes[3] = {"quick", "classic", "master"};
    std::uint64_t signature = 0xcbf29ce484222325ull;
    for (int mode : {2, 1, 0}) {
        SimOptions o;
        o.mode = mode;
        o.players = 4;
        o.matches = 1000;
        o.seed = 2026;
        const SimReport r = runSimulation(o, nullptr);
        signature = (signature ^ r.signature()) * 0x100000001b3ull;
        std::printf("%-8s %5d matches  %8.0f matches/s  %10.0f rolls/s  %11.0f events/s  sig %016llx\n",
                    kModes[mode], o.matches, o.matches / r.wallSeconds, r.rolls / r.wallSeconds,
                    r.events / r.wallSeconds, static_cast<unsigned long long>(r.signature()));
        if (!r.faults.empty()) {
            std::printf("FAULT %s\n", r.faults.front().c_str());
            return 1;
        }
    }
    std::printf("signature %016llx\n", static_cast<unsigned long long>(signature));
    return 0;
}

// Prints one all-computer match as it is played.
class DemoPrinter : public match::MatchObserver {
public:
    explicit DemoPrinter(match::GameManager& gm) : gm_(gm) {}
    void rolled(bool, int, int) override {
        std::printf("[%7.2fs] seat %d (%s) rolls %d\n", now(), gm_.currentPlayerIndex, colour(gm_.currentPlayerIndex),
                    gm_.rolledDice);
    }
    void chose(const std::vector<board::Piece*>&, const std::vector<float>&, board::Piece* p) override {
        if (p == nullptr) return;
        std::printf("           moves piece %d from %d\n", p->startingPositionIndex, p->currentLocationIndex);
    }
    void captured(board::Piece& t) override {
        std::printf("           captures seat %d's piece %d\n", t.playerIndex, t.startingPositionIndex);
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
    platform::press(*gm.Dice);
    const bool ended = game.engine().runUntil([&] { return gm.GameEnd; }, 4 * 3600.0, true);
    gm.observer = nullptr;
    std::printf("%d rolls, %.0f virtual seconds\n", gm.stats.rolls, game.engine().time());
    return ended ? 0 : 1;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    platform::Log::printToStderr(false);
    if (!args.empty() && args[0] == "sim") return runSim({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "bench") return runBench();
    std::uint64_t seed = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[i] == "--seed" && i + 1 < args.size()) {
            auto n = parseInt(args[++i]);
            if (!n || *n < 0) return fail("--seed takes a number of 0 or more");
            seed = static_cast<std::uint64_t>(*n);
        } else if (args[i] != "--headless") {
            return fail("unknown option " + std::string(args[i]));
        }
    }
    std::puts("No game window in this build yet: playing a headless demo match.");
    return runHeadlessDemo(seed);
}

}  // namespace app
