#include "board/Player.h"

#include <algorithm>

#include "board/ScenePosition.h"
#include "core/Rules.h"
#include "match/GameManager.h"

namespace board {

using match::GameManager;

bool Player::isJoker(int index) const {
    return std::find(JokerIndexes.begin(), JokerIndexes.end(), index) != JokerIndexes.end();
}

void Player::getPiecesToTheScene(const Path& path, int spriteIndex, int playerIndex) {
    myPath = path;
    for (int k = 0; k < 4; ++k) {
        platform::Element& el = platform::instantiate(*piece, *Board);
        el.tag = "klon";
        Piece& p = *el.behaviour<Piece>();
        p.playerIndex = playerIndex;
        if (el.button) el.button->enabled = false;
        p.myPath = myPath;
        pieces.push_back(&p);
        p.showPicture(pieceSpriteList[static_cast<std::size_t>(spriteIndex)]);
        p.placeOn(*myPath[static_cast<std::size_t>(k)]);
        p.currentLocationIndex = p.startingPositionIndex = k;
        el.scale = {1, 1};
        p.baseSprite = pieceSpriteList[static_cast<std::size_t>(spriteIndex)];
    }
}

namespace {
void admit(Piece& p, bool withSquare) {
    GameManager::instance->moveablePiecesList.push_back(&p);
    if (p.element().button) p.element().button->enabled = true;
    if (withSquare) {
        auto& sq = p.square();
        if (sq.button) sq.button->enabled = true;
    }
    p.canMove = true;
}

// The piece's path and the piece, as the rules read them, in a mode that decides whether a 1
// leaves the base.
int readFor(core::Position& pos, const Piece& p, int mode) {
    pos.GameMode = static_cast<std::int8_t>(mode);
    return readAround(pos, p);
}
}  // namespace

bool Player::isPieceMoveable(Piece& p, int dice) {
    const GameManager& gm = *GameManager::instance;
    core::Position pos;
    const int k =
        readFor(pos, p, gm.DiceMode == 1 ? core::Position::kClassic : core::Position::kQuick);
    if (!core::isMoveableHuman(pos, p.playerIndex & 3, k, dice)) return false;
    admit(p, true);
    return true;
}

bool Player::isPieceMoveableAI(Piece& p, int dice) {
    const GameManager& gm = *GameManager::instance;
    core::Position pos;
    const int k = readFor(pos, p, gm.GameMode);
    if (!core::isMoveableAI(pos, p.playerIndex & 3, k, dice)) return false;
    admit(p, false);
    return true;
}

}  // namespace board
