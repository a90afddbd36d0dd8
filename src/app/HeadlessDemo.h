#pragma once
// The headless demo: one all-computer match through the full game, told as it is played in the
// game's language ("Red rolls a 6", "Red leaves the base", "Blue captures Green's piece").
#include <cstdint>

#include "localization/LocalizationManager.h"

namespace app {

// Plays the demo match with `seed`; 0 when it ended with a winner.
int runHeadlessDemo(std::uint64_t seed, localization::SystemLanguage language);

}  // namespace app
