#include "app/CommandLine.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/Monkey.h"
#include "app/SimCommand.h"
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

MonkeyReport runQuietMonkey(const MonkeyOptions& options) {
    platform::Log::setSink({});  // the monkey pauses and resumes thousands of times
    return runMonkey(options);
}

constexpr FullGameRuns kFullGame{compareWithScene, runQuietMonkey};

}  // namespace

int runCommandLine(int argc, char** argv) {
    WindowArgs a;
    a.frontEnd.started = std::chrono::steady_clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    platform::Log::printToStderr(false);
    if (!args.empty() && args[0] == "sim")
        return runSimCommand({args.begin() + 1, args.end()}, &kFullGame);
    if (!args.empty() && args[0] == "bench") return runBenchCommand();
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
