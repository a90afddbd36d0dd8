#include "board/Player.h"

#include <algorithm>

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
}  // namespace

bool Player::isPieceMoveable(Piece& p, int dice) {
    const GameManager& gm = *GameManager::instance;
    const int c = p.currentLocationIndex;
    if (c <= 3) {
        if (dice == 6 || (dice == 1 && gm.DiceMode == 1)) {
            admit(p, true);
            return true;
        }
        return false;
    }
    const int t = c + dice;
    if (t > Piece::kFinishIndex) return false;
    const platform::Element& dest = *myPath[static_cast<std::size_t>(t)];
    if (dest.childCount() >= 2 && !pieces.empty()) {
        const Piece* first = pieceOf(dest.child(0));
        const bool blockade = first != nullptr && first->playerIndex != pieces[0]->playerIndex;
        if (blockade && !isJoker(t)) return false;
    }
    admit(p, true);
    return true;
}

bool Player::isPieceMoveableAI(Piece& p, int dice) {
    const GameManager& gm = *GameManager::instance;
    const int c = p.currentLocationIndex;
    const bool ok = (dice == 6 && c + 6 <= Piece::kFinishIndex) ||
                    (dice == 1 && gm.GameMode == 1 && c + 1 <= Piece::kFinishIndex) ||
                    (c > 3 && c + dice <= Piece::kFinishIndex);
    if (!ok) return false;
    admit(p, false);
    return true;
}

}  // namespace board
