#pragma once
// The state every hand-over of a match must satisfy. Returns what is wrong, empty when all holds.
#include <string>
#include <vector>

namespace match {

class GameManager;

std::vector<std::string> checkMatchInvariants(const GameManager& gm);

}  // namespace match
