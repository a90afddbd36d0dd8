#include "game/Player.h"

#include <algorithm>

#include "core/Rules.h"

namespace board {

bool Player::isJoker(int index) const {
    return std::find(JokerIndexes.begin(), JokerIndexes.end(), index) != JokerIndexes.end();
}

void Player::bind(core::SeatState& state) {
    state_ = &state;
    isAI.bind(state.isAI);
    extraMove.bind(state.extraMove);
    isActive.bind(state.isActive);
    PiecesInLastPoint.bind(state.PiecesInLastPoint);
    PiecesInBase.bind(state.PiecesInBase);
    rollCounter.bind(state.rollCounter);
    playerCanMove.bind(state.playerCanMove);
    undoCounter.bind(state.undoCounter);
}

void Player::getPiecesToTheScene(const Path& path, int spriteIndex, int playerIndex) {
    myPath = path;
    for (int k = 0; k < 4; ++k) {
        platform::Element& el = platform::instantiate(*piece, *Board);
        el.tag = "klon";
        Piece& p = *el.behaviour<Piece>();
        p.playerIndex = playerIndex;
        p.host = host;
        if (state_ != nullptr) p.bind(state_->pieces[static_cast<std::size_t>(k)]);
        if (el.button) el.button->enabled = false;
        p.myPath = myPath;
        pieces.push_back(&p);
        p.showPicture(pieceSpriteList[static_cast<std::size_t>(spriteIndex)]);
        p.placeOn(*myPath[static_cast<std::size_t>(k)]);
        el.scale = {1, 1};
        p.baseSprite = pieceSpriteList[static_cast<std::size_t>(spriteIndex)];
    }
}

namespace {
void admit(Piece& p, bool withSquare) {
    p.host->offer(p);
    if (p.element().button) p.element().button->enabled = true;
    if (withSquare) {
        auto& sq = p.square();
        if (sq.button) sq.button->enabled = true;
    }
    p.canMove = true;
}
}  // namespace

bool Player::isPieceMoveable(Piece& p, int dice) {
    const core::Position& pos = host->position();
    if (!core::isMoveableHuman(pos, p.playerIndex & 3, p.startingPositionIndex & 3, dice))
        return false;
    admit(p, true);
    return true;
}

bool Player::isPieceMoveableAI(Piece& p, int dice) {
    const core::Position& pos = host->position();
    if (!core::isMoveableAI(pos, p.playerIndex & 3, p.startingPositionIndex & 3, dice))
        return false;
    admit(p, false);
    return true;
}

}  // namespace board
