#pragma once
// What a match set up against the computer draws from the match's stream before the first roll,
// in the game's order: the window's setup and the headless runner make the same draws.
#include <array>

#include "core/Rng.h"

namespace core {

// The draws a match setup against the computer makes before the first roll: the computer seats'
// avatars (one of 11 pictures each, all drawn again until they differ), then each computer seat's
// shown coins factor (15..25, twentieths of the player's balance).
struct Avatars {
    std::array<int, 3> pictures{};
    int count = 0;  // computer seats: players - 1
};
Avatars drawAvatars(Rng& rng, int players);
int drawCoinFactor(Rng& rng);

}  // namespace core
