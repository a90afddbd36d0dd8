#include "ai/Strategies.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "match/GameManager.h"

namespace ai {

namespace {

constexpr int kFinishIndex = 60;
constexpr int kLastLoopIndex = 54;
constexpr int kAdvancedAbove = 43;
constexpr int kFirstBoardIndex = 4;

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

const platform::Element* squareAt(const board::Piece& piece, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= piece.myPath.size()) return nullptr;
    return piece.myPath[static_cast<std::size_t>(index)];
}

bool isCapture(const board::Piece& piece, const platform::Element& square) {
    // A badge is no piece, so a badge first never counts as a capture.
    const board::Piece* other = board::pieceOf(square.child(0));
    return other != nullptr && other->playerIndex != piece.playerIndex;
}

bool positionalApplies(Positional rule, int c) {
    switch (rule) {
        case Positional::Advanced:
            return c > kAdvancedAbove;
        case Positional::InBase:
            return c < kFirstBoardIndex;
        case Positional::None:
            break;
    }
    return false;
}

float score(board::Piece& piece, int rolledDice, int piecesInBase, const ModeWeights& mode) {
    const Situation situation = situationOf(piece);
    const auto s = static_cast<std::size_t>(situation);
    const RollWeights& roll = mode.forRoll(rolledDice);
    const RuleWeights& w = roll.rules[s];
    const int c = piece.currentLocationIndex;
    // A piece in its base is judged on slot + roll, not on its start square.
    const int t = c + rolledDice;

    float result = 0;
    if (t == kFinishIndex) {
        result = w.finish;
    } else if (t > kLastLoopIndex) {
        result = w.home;
    } else if (piecesInBase > mode.baseThreshold) {
        result = w.base;
    } else if (std::ranges::find(piece.JokerIndexes, t) != piece.JokerIndexes.end()) {
        result = w.safe;
        if (result > 0) piece.canGoJokerIndex = true;
    } else if (const platform::Element* dest = squareAt(piece, t);
               dest != nullptr && dest->childCount() > 0) {
        result = isCapture(piece, *dest) ? w.capture : w.own;
    } else if (positionalApplies(roll.positional, c)) {
        result = roll.positionalWeight[s];
    }

    if (result == 0) piece.moveablePieceWeight = situationWeight(situation);
    return result;
}

int piecesInBaseOfCurrentSeat(const match::GameManager& gm) {
    return gm.currentPlayer().PiecesInBase;
}

}  // namespace

Situation situationOf(const board::Piece& piece) {
    if (piece.pieceInJokerIndex) return piece.isTargetAfter ? Situation::A : Situation::B;
    if (!piece.isTargetAfter) return piece.isTargetBefore ? Situation::C : Situation::D;
    return piece.isTargetBefore ? Situation::E : Situation::F;
}

int situationWeight(Situation situation) {
    constexpr std::array<int, 6> kWeights = {1, 4, 6, 5, 3, 2};
    return kWeights[static_cast<std::size_t>(situation)];
}

float AISelectPieceQuick(board::Piece& piece, int rolledDice, int piecesInBase) {
    return score(piece, rolledDice, piecesInBase, kQuick);
}

float AISelectPieceClassicNew(board::Piece& piece, int rolledDice, int piecesInBase) {
    return score(piece, rolledDice, piecesInBase, kClassic);
}

float AISelectPieceMaster(board::Piece& piece, int rolledDice, int piecesInBase) {
    return score(piece, rolledDice, piecesInBase, kMaster);
}

float AISelectPieceQuick(board::Piece& piece, const match::GameManager& gm) {
    return AISelectPieceQuick(piece, gm.rolledDice, piecesInBaseOfCurrentSeat(gm));
}

float AISelectPieceClassicNew(board::Piece& piece, const match::GameManager& gm) {
    return AISelectPieceClassicNew(piece, gm.rolledDice, piecesInBaseOfCurrentSeat(gm));
}

float AISelectPieceMaster(board::Piece& piece, const match::GameManager& gm) {
    return AISelectPieceMaster(piece, gm.rolledDice, piecesInBaseOfCurrentSeat(gm));
}

}  // namespace ai
