#pragma once
// Every sound of the game, synthesized at start: dice rattles at three speeds, hops, leaving the
// base, the capture, four finish sounds, the click, the wheel, win and lose, the swipe and a
// seamless music loop. Mono samples in -1..1.
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

std::vector<std::string> clipNames();
// The clip's samples at `sampleRate`; empty for a name it does not know.
std::vector<float> synthesizeClip(std::string_view name, int sampleRate);

}  // namespace platform::sdl
