#include "core/Computer.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace core {

namespace {
constexpr int kAdvancedAbove = 43;
}  // namespace

bool holdsThreat(const Position& p, int seat, int position, int currentSeat) {
    const int index = threatSquareIndex(position);
    if (index < 0) return false;
    const Square& sq = p.squareOnPath(seat, index);
    // The seat's own pieces never stand behind their start square, so anything there is foreign.
    if (position == kBehindStartPosition) return sq.count > 0;
    // Badges are no pieces and never count here.
    return sq.holdsOtherThan(currentSeat);
}

namespace {
// Positions on a seat's path (as threatSquareIndex reads them) down to -48 and up to 54 name
// loop squares, 55..60 its home column and finish, the rest no square.
constexpr int kLowestPosition = -48;
constexpr int kLastLoopPosition = kLastLoopIndex;
constexpr int kBehindStartBit = kLoopSquares - 1;

// The loop squares that threaten a piece of `seat` in its view of the loop (bit k: position
// 4 + k, and bit 51 the square behind the start): pieces of seats other than `currentSeat`, and
// behind the start any occupant at all.
LoopSet threatView(const Position& p, int seat, int currentSeat) {
    const Position::LoopSets& sets = p.loopSets();
    LoopSet others = 0;
    for (int s = 0; s < kSeats; ++s)
        others |= sets.pieces[static_cast<std::size_t>(s)] & (LoopSet{0} - (s != currentSeat));
    const LoopSet behind = loopBit(kBehindStartBit);
    return (seatView(others, seat) & ~behind) | (seatView(sets.occupied, seat) & behind);
}

// The view with its first squares repeated above its last, so that the six squares from any
// loop square on read as one shift.
LoopSet doubledView(LoopSet view) {
    return view | view << kLoopSquares;
}

// Whether one of the six positions before `position` holds a threat, where some of them are off
// the loop (near the home column).
bool threatBehindNearHome(const Position& p, LoopSet view, int seat, int position,
                          int currentSeat) {
    const int first = std::max(position - 6, kLowestPosition);
    const int lastOnLoop = std::min(position - 1, kLastLoopPosition);
    if (first <= lastOnLoop) {
        const int from = first - kStartIndex;
        const LoopSet window = loopBit(lastOnLoop - first + 1) - 1;
        if ((turnLoop(view, from < 0 ? from + kLoopSquares : from) & window) != 0) return true;
    }
    for (int at = std::max(first, kLastLoopPosition + 1);
         at <= std::min(position - 1, kFinishIndex); ++at)
        if (p.squareOnPath(seat, at).holdsOtherThan(currentSeat)) return true;
    return false;
}

// Whether one of the six positions before `position` holds a threat; `doubled` is the
// doubledView of the threat view.
inline bool threatBehind(const Position& p, LoopSet doubled, int seat, int position,
                         int currentSeat) {
    // All six on the loop: six bits of the view.
    if (position - 6 >= kLowestPosition && position - 1 <= kLastLoopPosition) {
        const int from = position - 6 - kStartIndex;
        return ((doubled >> (from < 0 ? from + kLoopSquares : from)) & 0x3F) != 0;
    }
    return threatBehindNearHome(p, doubled & kWholeLoop, seat, position, currentSeat);
}

void analyseThreatsIn(Position& p, LoopSet doubled, int seat, int piece, int dice) {
    PieceState& pc = p.piece(seat, piece);
    const int c = pc.currentLocationIndex;
    const int current = p.currentPlayerIndex;
    pc.isTargetBefore |= threatBehind(p, doubled, seat, c, current);
    pc.isTargetAfter |= threatBehind(p, doubled, seat, c + dice, current);
}
}  // namespace

void analyseThreats(Position& p, int seat, int piece, int dice) {
    analyseThreatsIn(p, doubledView(threatView(p, seat, p.currentPlayerIndex)), seat, piece, dice);
}

Situation situationOf(const PieceState& piece) {
    // The situations in the order they are told apart, read as a table by: on a safe square,
    // threatened after, threatened now.
    using enum Situation;
    static constexpr std::array<Situation, 8> kByFlags = {D, C, F, E, B, B, A, A};
    return kByFlags[static_cast<std::size_t>(piece.pieceInJokerIndex) << 2 |
                    static_cast<std::size_t>(piece.isTargetAfter) << 1 |
                    static_cast<std::size_t>(piece.isTargetBefore)];
}

int situationWeight(Situation situation) {
    constexpr std::array<int, 6> kWeights = {1, 4, 6, 5, 3, 2};
    return kWeights[static_cast<std::size_t>(situation)];
}

namespace {

// The weights of the rules before the positional one, for one situation. A weight of 0 means the
// rule applies but earns nothing: the candidate then falls back on its situation weight.
struct RuleWeights {
    float finish;
    float home;
    float base;
    float capture;
    float own;
    float safe;
};
using ByRule = std::array<RuleWeights, 6>;  // by Situation
using BySituation = std::array<float, 6>;

enum class Positional { None, Advanced, InBase };

struct RollWeights {
    const ByRule& rules;
    Positional positional;
    BySituation positionalWeight;
};

struct ModeWeights {
    int baseThreshold;  // the base rule applies above this many pieces in the base
    RollWeights six;
    RollWeights one;
    RollWeights other;

    const RollWeights& forRoll(int roll) const {
        if (roll == 6) return six;
        if (roll == 1) return one;
        return other;
    }
};

//                              finish home base capture own safe
constexpr ByRule kSixRules = {{{45, 39, 33, 27, 21, 15},    // A
                               {48, 42, 36, 30, 24, 18},    // B
                               {50, 44, 38, 32, 26, 20},    // C
                               {49, 43, 37, 31, 19, 25},    // D
                               {47, 41, 35, 29, 17, 23},    // E
                               {46, 40, 34, 28, 16, 22}}};  // F
// Below a six, a piece on a safe square with a threatened destination earns nothing for reaching
// another safe square, and one threatened only after the move prefers company to a safe square.
constexpr ByRule kOtherRules = {{{28, 24, 20, 16, 13, 0},     // A
                                 {48, 42, 36, 30, 24, 18},    // B
                                 {50, 44, 38, 32, 26, 20},    // C
                                 {49, 43, 37, 31, 19, 25},    // D
                                 {47, 41, 35, 29, 17, 23},    // E
                                 {46, 40, 34, 28, 22, 16}}};  // F

constexpr BySituation kNoPositional = {0, 0, 0, 0, 0, 0};
//                                           A   B   C   D   E   F
constexpr BySituation kQuickAdvanced = {5, 8, 10, 9, 7, 6};
constexpr BySituation kClassicAdvanced = {2, 5, 7, 6, 4, 3};
constexpr BySituation kClassicOut = {9, 12, 14, 13, 11, 10};

constexpr RollWeights kQuickSix{kSixRules, Positional::Advanced, kQuickAdvanced};
constexpr RollWeights kOther{kOtherRules, Positional::None, kNoPositional};

constexpr ModeWeights kQuick{2, kQuickSix, kOther, kOther};
// A one also leaves the base in this mode, so it is weighed like a six.
constexpr ModeWeights kClassic{2,
                               {kSixRules, Positional::Advanced, kClassicAdvanced},
                               {kSixRules, Positional::InBase, kClassicOut},
                               kOther};
constexpr ModeWeights kMaster{0, kQuickSix, kOther, kOther};

bool positionalApplies(Positional rule, int c) {
    switch (rule) {
        case Positional::Advanced:
            return c > kAdvancedAbove;
        case Positional::InBase:
            return c < kStartIndex;
        case Positional::None:
            break;
    }
    return false;
}

const ModeWeights& weightsOf(int mode) {
    if (mode == Position::kQuick) return kQuick;
    if (mode == Position::kClassic) return kClassic;
    return kMaster;
}

}  // namespace

namespace {

float scoreWith(Position& p, const ModeWeights& mode, const RollWeights& roll, int seat, int piece,
                int dice, int piecesInBase) {
    PieceState& pc = p.piece(seat, piece);
    const Situation situation = situationOf(pc);
    const auto s = static_cast<std::size_t>(situation);
    const RuleWeights& w = roll.rules[s];
    const int c = pc.currentLocationIndex;
    // A piece in its base is judged on slot + roll, not on its start square.
    const int t = c + dice;

    float result = 0;
    if (t == kFinishIndex) {
        result = w.finish;
    } else if (t > kLastLoopIndex) {
        result = w.home;
    } else if (piecesInBase > mode.baseThreshold) {
        result = w.base;
    } else if (isSafeIndex(t)) {
        result = w.safe;
        if (result > 0) pc.canGoJokerIndex = true;
    } else if (t >= 0 && t < kPathLength && p.squareOnPath(seat, t).count > 0) {
        // A badge is no piece, so a badge first never counts as a capture.
        const Occupant first = p.squareOnPath(seat, t)[0];
        result = !isBadge(first) && seatOf(first) != seat ? w.capture : w.own;
    } else if (positionalApplies(roll.positional, c)) {
        result = roll.positionalWeight[s];
    }

    if (result == 0) pc.moveablePieceWeight = static_cast<std::int8_t>(situationWeight(situation));
    return result;
}

}  // namespace

float scoreCandidate(Position& p, int seat, int piece, int dice, int piecesInBase) {
    const ModeWeights& mode = weightsOf(p.GameMode);
    return scoreWith(p, mode, mode.forRoll(dice), seat, piece, dice, piecesInBase);
}

void scoreCandidates(Position& p, const SmallList& candidates, float* scores) {
    const ModeWeights& mode = weightsOf(p.GameMode);
    const int dice = p.rolledDice;
    const RollWeights& roll = mode.forRoll(dice);
    const int s = p.currentPlayerIndex;
    const int inBase = p.current().PiecesInBase;
    for (int i = 0; i < candidates.size(); ++i)
        scores[i] = scoreWith(p, mode, roll, s, candidates[i], dice, inBase);
}

SmallList findCandidates(Position& p) {
    SmallList candidates;
    const int s = p.currentPlayerIndex;
    const int dice = p.rolledDice;
    const LoopSet doubled = doubledView(threatView(p, s, s));
    for (int k = 0; k < kPiecesPerSeat; ++k) {
        const bool moveable = isMoveableAI(p, s, k, dice);
        // Appended without a branch: the slot past the last is free.
        candidates.items[static_cast<std::size_t>(candidates.count)] = static_cast<std::int8_t>(k);
        candidates.count += moveable;
        PieceState& pc = p.piece(s, k);
        if (moveable & (pc.currentLocationIndex >= kStartIndex)) {
            pc.isTargetBefore = pc.isTargetAfter = false;
            analyseThreatsIn(p, doubled, s, k, dice);
        }
    }
    return candidates;
}

int chooseByScores(const Position& p, const SmallList& candidates, const float* scores) {
    float best = -1;
    int chosen = 0;
    for (int i = 0; i < candidates.size(); ++i)
        if (scores[i] > best) {
            best = scores[i];
            chosen = i;
        }
    if (best != 0) return candidates[chosen];
    // Every score is 0: most advanced first (the order the game's exchange sort leaves), then the
    // first whose destination is not threatened.
    SmallList order = candidates;
    const int s = p.currentPlayerIndex;
    auto at = [&](int i) { return p.piece(s, order[i]).currentLocationIndex; };
    for (int i = 0; i < order.size(); ++i)
        for (int j = i + 1; j < order.size(); ++j)
            if (at(i) < at(j))
                std::swap(order.items[static_cast<std::size_t>(i)],
                          order.items[static_cast<std::size_t>(j)]);
    for (int i = 0; i < order.size(); ++i)
        if (p.piece(s, order[i]).moveablePieceWeight > 3) return order[i];
    return order[0];
}

}  // namespace core
