#pragma once
// A recorded match checked against the rules: each roll line's value and chosen piece are played
// through the core on a position of its own, and every line's recorded position, bans, candidates
// and capture must be what the rules give. A person's line may also name moves taken back before
// the one chosen: each is made and taken back by the driver's own undo, as the window does. The
// first line that differs is the fault; a match without one can be replayed move by move, each
// hand-over's position known in advance.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Position.h"
#include "core/Rules.h"

namespace core {

// How a seat chose: the Standard strategy, uniformly, the expert's search, the beginner, or a
// person.
enum class RecordedPolicy : std::int8_t { Strategy, Random, Expert, Easy, Human };

// One roll line: the state when the value is known, before the move.
struct RecordedRoll {
    int line = 0;  // in the file, from 1
    int seat = 0;
    bool ai = true;
    RecordedPolicy policy = RecordedPolicy::Strategy;
    int special = 0;      // specialDiceCounter before the roll
    int rollCounter = 0;  // the seat's, before the roll
    SmallList banned;
    int roll = 0;
    bool rewarded = false;
    std::array<bool, kSeats> inPlay{};
    std::array<std::array<std::int8_t, kPiecesPerSeat>, kSeats> pieces{};
    std::array<Square, kSquareCount> squares{};
    SmallList moveable;
    std::array<float, kPiecesPerSeat> scores{};
    int scoreCount = 0;
    SmallList undone;            // pieces moved and taken back, in order, before `chosen`
    int chosen = -1;             // none
    int captured = kNoOccupant;  // a piece occupant, or none
};

struct RecordedMatch {
    int match = 0;
    int mode = Position::kClassic;
    int players = 4;
    int speed = 0;
    std::uint64_t seed = 0;
    int headerLine = 0;
    std::vector<RecordedRoll> rolls;
    int endLine = 0;  // 0: the match has no end line
    int winner = -1;  // -1: not won (given up, or left by the player)
    int moves = 0;
    double virtualSeconds = 0;
};

struct TranscriptFault {
    int line = 0;
    std::string why;
};

// One roll as the replay plays it, with the positions the rules give around it.
struct RefereedRoll {
    int roll = 0;
    bool rewarded = false;
    int chosen = -1;  // -1: no candidate, the turn passes
    Position rolled;  // the value known, before the move
    Position after;   // after the turn cycle: the next seat to roll, or the end
};

struct RefereedMatch {
    std::vector<RefereedRoll> rolls;
    std::optional<TranscriptFault> fault;
};

// Plays the match through the rules; stops at the first line that breaks them.
RefereedMatch refereeMatch(const RecordedMatch& match);

}  // namespace core
