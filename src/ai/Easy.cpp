#include "ai/Easy.h"

#include <utility>

#include "core/Play.h"
#include "core/Rng.h"

namespace core {

namespace {

// In percent: how often the beginner notices a capture it could make, and how often it moves
// the piece behind its most advanced one.
constexpr int kNoticesCapture = 25;
constexpr int kMovesTheNextOne = 30;

// What the choice may depend on besides the seed: every piece, the seat on turn and the roll.
std::uint64_t fingerprint(const Position& p) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto fold = [&h](int v) { h = (h ^ static_cast<std::uint8_t>(v)) * 0x100000001B3ull; };
    for (const SeatState& seat : p.seats)
        for (const PieceState& piece : seat.pieces)
            fold(piece.currentLocationIndex);
    fold(p.currentPlayerIndex);
    fold(p.rolledDice);
    return h;
}

bool captures(const Position& p, int piece) {
    Position copy = p;
    return makeMove(copy, piece).captured;
}

}  // namespace

int chooseEasy(const Position& p, const SmallList& candidates, std::uint64_t seed) {
    if (candidates.empty()) return 0;
    Rng whims(seed ^ fingerprint(p));
    const bool noticesCapture = whims.range(0, 100) < kNoticesCapture;
    const bool movesTheNextOne = whims.range(0, 100) < kMovesTheNextOne;

    // Most advanced first: the pieces in the base last, by their slot; on a tie the earlier one.
    SmallList order = candidates;
    const int s = p.currentPlayerIndex;
    auto at = [&](int i) { return p.piece(s, order[i]).currentLocationIndex; };
    for (int i = 1; i < order.size(); ++i)
        for (int j = i; j > 0 && at(j) > at(j - 1); --j)
            std::swap(order.items[static_cast<std::size_t>(j)],
                      order.items[static_cast<std::size_t>(j - 1)]);

    SmallList quiet;
    for (int i = 0; i < order.size(); ++i) {
        const bool capture = captures(p, order[i]);
        if (capture && noticesCapture) return order[i];
        if (!capture) quiet.add(order[i]);
    }
    const SmallList& choices = quiet.empty() ? order : quiet;
    return choices[movesTheNextOne && choices.size() > 1 ? 1 : 0];
}

}  // namespace core
