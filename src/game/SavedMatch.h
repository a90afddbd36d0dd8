#pragma once
// A match in progress as it stands at a hand-over, as plain data with its stored text: the
// position, who plays whom under which names and pictures, the counters the points and offers
// read, the time played and the random stream, so that a match resumed in a later run goes on
// exactly as it would have. A text of another version, or one that does not describe a match
// the game could have reached, reads as none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Position.h"
#include "core/Rng.h"

namespace match {

struct SavedMatch {
    static constexpr int kVersion = 1;

    core::Position position;  // as GameLogic() left it before deciding who rolls next
    int UserMode = 1;         // 1 against the computer, 0 a local game
    int PlayerchoosedColor = 0;
    int gameSpeed = 0;
    // The four seat labels in scene order (p1..p4); none for a label not shown.
    std::array<std::optional<std::string>, 4> names{};
    // The avatar picture by colour; empty where none is shown.
    std::array<std::string, 4> avatars{};
    std::vector<std::int32_t> aiCoins;  // the computer seats' balances as shown, in seat order
    int rewardedCounter = 2;
    bool rewardedDiceDeclined = false;
    int WinStreak = 0;
    double playedSeconds = 0;  // game time since the match was set up
    // Once the match is won (its coins still to be stored): the time played up to the win, which
    // the replayed win counts instead of the time the replay takes.
    std::optional<double> wonAfterSeconds;
    core::Rng::State random;  // the stream as it stood, so a pending roll draws the same value
    int rolls = 0, moves = 0, captures = 0;

    std::string toText() const;
    static std::optional<SavedMatch> fromText(std::string_view text);
    bool operator==(const SavedMatch&) const = default;
};

}  // namespace match
