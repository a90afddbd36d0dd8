#pragma once
// What a person sees of a running match: whether the dice can be pressed, which pieces can be.
#include <vector>

#include "game/GameManager.h"
#include "game/Piece.h"

namespace testing_support {

inline bool diceEnabled(const match::GameManager& gm) {
    return gm.Dice->button->enabled && gm.Dice->activeInHierarchy();
}

// The enabled piece buttons of the seat on turn.
inline std::vector<board::Piece*> tappablePieces(const match::GameManager& gm) {
    std::vector<board::Piece*> out;
    if (!gm.matchRunning()) return out;
    for (auto* p : gm.currentPlayer().pieces)
        if (p->element().button->enabled) out.push_back(p);
    return out;
}

}  // namespace testing_support
