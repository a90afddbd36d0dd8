#pragma once
// Builds the match screen: the board and its squares, the templates of seats, pieces and stack
// badges, the avatar blocks, the dice, the turn arrow and the labels, and wires them to the
// match controller.
#include <array>
#include <string>
#include <vector>

#include "engine/Element.h"

namespace match {
class GameManager;
}

namespace scene {

inline constexpr std::array<const char*, 4> kColourNames = {"red", "green", "yellow", "blue"};

struct MatchScene {
    platform::Element* canvas = nullptr;
    platform::Element* boardArea = nullptr;
    platform::Element* templates = nullptr;
    std::array<std::vector<platform::Element*>, 4> paths;  // 62 squares per seat
    std::vector<platform::Element*> loop;                  // the 52 shared squares
    std::vector<std::string> avatarPictures;               // the player's avatar list
};

// Creates the scene under `canvas` and wires `gm`'s scene fields and the square buttons.
MatchScene buildMatchScene(platform::Element& canvas, match::GameManager& gm);

// The stable id of a square: "L<n>" loop, "B<s>.<k>" base slot, "H<s>.<j>" home column, "F<s>".
std::string squareId(const platform::Element& square);

}  // namespace scene
