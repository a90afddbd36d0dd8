#pragma once
// The state every hand-over of a match must satisfy: the match's position is sound and the scene
// shows exactly it. Returns what is wrong, empty when all holds.
#include <string>
#include <vector>

namespace match {

class GameManager;

std::vector<std::string> checkMatchInvariants(const GameManager& gm);

}  // namespace match
