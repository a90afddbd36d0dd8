#pragma once
// The headless runner's matches played again through the full game, for the differential check.
#include <functional>
#include <ostream>
#include <string>

#include "sim/Simulation.h"

namespace app {

// The same matches through the full game: managers, scene, routines and tweens on the engine.
SimReport runSceneSimulation(const SimOptions& options, std::ostream* transcript,
                             const std::function<void(int done)>& progress = {});

// Plays `options` both ways, checking the match after every hand-over, and compares the
// transcripts line by line; returns the first fault or difference (line and both texts), empty
// when there is none.
std::string compareWithScene(const SimOptions& options);

}  // namespace app
