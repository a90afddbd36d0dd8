#pragma once
// A match as it is set up: a value the menus (or a simulation, a test, a replay) build and hand
// to the match, which reads nothing else to set itself up. And which seats play for a number of
// players: the one answer every part of the game asks for.
#include <array>
#include <cstdint>
#include <string>

#include "core/Board.h"
#include "core/Position.h"

namespace core {

// Whether `seat` takes part with `players` players: all four with four; seat 1 sits out with
// three; seats 1 and 3 with two.
constexpr bool seatInPlay(int players, int seat) {
    if (players >= 4) return true;
    if (players == 3) return seat != 1;
    return seat == 0 || seat == 2;
}

struct MatchSetup {
    int mode = Position::kClassic;
    int players = 4;
    int speed = 0;
    std::uint64_t seed = 1;
    std::array<bool, kSeats> randomChoice{};  // seats that pick uniformly among their candidates
    int maxRolls = 1000000;  // a match not won by then is given up (winner -1): a stall
    std::array<bool, kSeats> expertChoice{};  // seats that search (chooseExpert); no draws
    // Seats played by the human's rules as a person who taps at once: the move that plays itself,
    // else the first candidate; undo switched off. No draws of their own.
    std::array<bool, kSeats> humanSeats{};
    // The window's match: against the computer (seat 0 the person, the others computer seats)
    // or local (every seat a person); the colour of seat 0; the local seats' names by seat.
    bool againstComputer = true;
    int colour = 0;
    std::array<std::string, kSeats> names{};
};

}  // namespace core
