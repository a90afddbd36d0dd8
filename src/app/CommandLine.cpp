#include "app/CommandLine.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/HeadlessDemo.h"
#include "app/Monkey.h"
#include "app/ReplayCommand.h"
#include "app/SceneSimulation.h"
#include "app/SimCommand.h"
#include "engine/App.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SafeFile.h"
#include "engine/Settings.h"
#include "frontend/FrontEnd.h"
#include "frontend/WindowFit.h"
#include "game/GameManager.h"
#include "screens/UIManager.h"
#include "sim/Simulation.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"
#include "store/SqliteStore.h"

namespace app {
namespace {

struct WindowArgs {
    std::uint64_t seed = 1;
    bool headless = false;
    bool verbose = false;
    std::optional<localization::SystemLanguage> language;
    std::string dataDir;
    platform::sdl::FrontEndOptions frontEnd;
    ReplayArgs replay;
};

// Translates between two enums that share names but are separate types. A system language without
// a case of its own becomes Other.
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
    ReplaySession::prepareWindow(a.frontEnd);
    auto frontEnd = platform::sdl::FrontEnd::open(a.frontEnd, whyNot);
    if (!frontEnd) {
        // What was asked of the window cannot be had without one: say so rather than exit 0.
        if (!a.frontEnd.screenshot.empty() || !a.frontEnd.state.empty()) {
            std::fprintf(stderr, "ludo: no window for --screenshot or --state (%s)\n",
                         whyNot.c_str());
            return 1;
        }
        if (a.replay.replay) {
            std::fprintf(stderr, "ludo: the replay needs a window (%s)\n", whyNot.c_str());
            return 1;
        }
        std::printf("%s: playing a headless demo match.\n", whyNot.c_str());
        return runHeadlessDemo(a.seed, a.language.value_or(systemLanguage()));
    }
    frontEnd->installAudio();  // before the managers make their sources
    if (!a.dataDir.empty()) platform::DataDir::setOverride(a.dataDir);
    platform::DataDir::ensure();
    platform::Settings::load(platform::DataDir::file(platform::Settings::kFileName));
    // A replay touches none of the player's data: a store in memory, no services.
    const bool replaying = a.replay.replay.has_value();
    std::unique_ptr<platform::KeyValueStore> store;
    if (replaying)
        store = std::make_unique<platform::MemoryStore>();
    else
        store = platform::SqliteStore::openOrMemory(
            platform::DataDir::file(platform::SqliteStore::kFileName));
    auto previousStore = platform::KeyValueStore::install(std::move(store));
    int rc = 0;
    {
        // Declared after the window, so the managers and their sounds go first.
        Game game(Game::Options{a.seed, a.language.value_or(systemLanguage()), !replaying});
        ReplaySession session(a.replay, game, a.seed);
        if (session.ready()) {
            rc = frontEnd->run(game.engine());
        } else {
            std::fprintf(stderr, "ludo: %s cannot be written\n", a.replay.transcriptOut.c_str());
            rc = 1;
        }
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
    // `ludo replay FILE [--match N]` and the window's `--transcript FILE` (ReplayCommand.h).
    if (auto rc = takeReplayArgs(args, a.replay)) return *rc;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        auto value = [&] { return optionValue(args, i); };
        if (isHelp(arg)) return printUsage();
        if (arg == "--version") {
            std::printf("ludo %s\n", LUDO_VERSION);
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
            if (!w || !h || *w < 100 || *h < 100)
                return fail("--size takes WIDTHxHEIGHT, for example 540x960");
            constexpr int kMost = platform::sdl::kLargestWindowSide;
            if (*w > kMost || *h > kMost)
                return fail("--size takes at most " + std::to_string(kMost) + "x" +
                            std::to_string(kMost));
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
    if (a.headless && (a.replay.replay || !a.replay.transcriptOut.empty()))
        return fail("replay and --transcript need the window, not --headless");
    if (a.headless) return runHeadlessDemo(a.seed, a.language.value_or(systemLanguage()));
    if (auto refused = refusedOutput("state", a.frontEnd.state.string())) return *refused;
    if (auto refused = refusedOutput("screenshot", a.frontEnd.screenshot.string())) return *refused;
    if (auto refused = refusedOutput("transcript", a.replay.transcriptOut)) return *refused;
    return runWindow(a);
}

}  // namespace app
