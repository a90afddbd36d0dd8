#include "app/CommandWords.h"

#include <charconv>
#include <cstdio>

#include "engine/SafeFile.h"

namespace app {
namespace {

constexpr const char* kUsage =
    R"(usage: ludo [options]            play in a window (a headless demo when there is no display)
       ludo sim [sim options]     simulate all-computer matches
       ludo bench                 the fixed benchmark workload and its signature
       ludo --version             the game's version
       ludo replay FILE [--match N] [options]
                                  show match N (default the first) of a transcript in the
                                  window: Space pauses, Right plays one move, 1-3 the speed,
                                  Esc leaves; a bad transcript is refused (exit code 2)

Every command answers --help (or -h) with this text and refuses a word it does not know.

options:
  --help, -h          this text
  --headless          play one all-computer demo match and print its moves
  --seed N            seed of the random source (default 1)
  --data-dir DIR      keep the store and settings.ini in DIR instead of the XDG data folder
  --lang en|tr        the language of a first run (default: the system's)
  --size WxH          window size, at most 8192x8192 (default 540x960); fitted to the
                      screen's usable area, keeping its shape
  --fullscreen        start in full screen (F11 switches)
  --screenshot FILE   save the canvas (1080 x 1920, PNG or .bmp) after the first frames, then quit
  --after SECONDS     take the screenshot after this much game time instead
  --state FILE        write the game's state as JSON at exit and with the screenshot
                      (files are written only to a missing path or a regular file)
  --on-signal         keep running: SIGUSR1 writes the state and the screenshot (for scripts)
  --stats             print start-up time, CPU per frame and memory at exit
  --verbose           print the game's info lines too
  --transcript FILE   write the matches played from the menus as a transcript (JSON Lines)

keys: Space rolls, Tab/arrows pick a piece, Enter moves it, 1-4 move that piece, Esc is back,
      F11 full screen

sim options:
  --mode quick|classic|master|0|1|2   rule set (default classic)
  --players 2|3|4                     seats in play (default 4)
  --speed 0|1|2                       game speed: Normal, Fast, Faster (default 0)
  --matches N                         number of matches (default 100)
  --seed N                            seed of the run (default 1)
  --seats P,P,P,P                     per seat: strategy, random, expert or easy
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

}  // namespace

std::optional<long long> parseInt(std::string_view s) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> parseSeed(std::string_view s) {
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::string_view> optionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i) {
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
    return args[++i];
}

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

bool isHelp(std::string_view word) {
    return word == "--help" || word == "-h";
}

int printUsage() {
    std::fputs(kUsage, stdout);
    return 0;
}

std::optional<int> refusedOutput(const char* what, const std::string& path) {
    if (path.empty()) return std::nullopt;
    const std::string why = platform::writeRefusal(path);
    if (why.empty()) return std::nullopt;
    std::fprintf(stderr,
                 "ludo: could not write the %s to %s: %s; only a missing path or a regular file "
                 "is written\n",
                 what, path.c_str(), why.c_str());
    return 1;
}

}  // namespace app
