#pragma once
// A seeded stream of random presses on the whole game: every visible, enabled control, the back
// key, typed names, pause and resume, across many virtual hours. It checks the match invariants
// after every hand-over and that no match stalls.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    double virtualHours = 1.0;
    // A running match that rolls no die for this long, with the monkey pressing all the while,
    // has stalled.
    double stallSeconds = 1800.0;
};

struct MonkeyReport {
    std::uint64_t actions = 0;
    int matchesStarted = 0;
    int matchesEnded = 0;
    std::uint64_t rolls = 0;
    std::vector<std::string> faults;
};

MonkeyReport runMonkey(const MonkeyOptions& options);

}  // namespace app
