#pragma once
// `ludo sim` and `ludo bench` on the headless runner alone: the match core, no window, no
// services. The scene comparison and the monkey need the whole game, which lends them.
#include <string>
#include <string_view>
#include <vector>

#include "app/Monkey.h"
#include "sim/Simulation.h"

namespace app {

// What the whole game lends the headless commands.
struct FullGameRuns {
    std::string (*compareWithScene)(const SimOptions&);
    MonkeyReport (*runMonkey)(const MonkeyOptions&);
};
// The status of a command that needs the whole game when none was lent.
constexpr int kNeedsFullGame = -1;

// `ludo sim` with the words after "sim"; returns the exit status, or kNeedsFullGame when
// `full` is null and the command asks for --diff or --monkey (nothing has run then).
int runSimCommand(const std::vector<std::string_view>& args, const FullGameRuns* full);
// `ludo bench` with the words after "bench" (none but --help).
int runBenchCommand(const std::vector<std::string_view>& args);

}  // namespace app
