// The human's turn: marking the moveable pieces, forced moves, taps on pieces and squares, and
// the two-second undo window after a move.
#include <algorithm>

#include "core/HumanTurn.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/GameManager.h"

namespace match {

platform::Routine GameManager::playerMakeMove() {
    co_await platform::waitSeconds(core::kHumanChooses);
    const Player& seat = currentPlayer();
    const auto col = static_cast<std::size_t>(colourOf(currentPlayerIndex));
    if (seat.PiecesInBase == 4 && DiceMode == 0 && rolledDice == 6) {
        baseAndAvatarAnimations(*PlayerAvatars[col], false);
        if (pieceDropBase[col] != nullptr) baseAndAvatarAnimations(*pieceDropBase[col], true);
    }
    if (seat.PiecesInBase == 4 && DiceMode == 1 && (rolledDice == 6 || rolledDice == 1)) {
        baseAndAvatarAnimations(*PlayerAvatars[col], false);
        if (pieceDropBase[col] != nullptr) baseAndAvatarAnimations(*pieceDropBase[col], false);
    }
    PlayerMakeMove();
}

void GameManager::PlayerMakeMove() {
    setDicePress(false);
    Player& seat = currentPlayer();
    const int n = seat.PiecesInBase;
    const auto col = static_cast<std::size_t>(colourOf(currentPlayerIndex));
    int count = 0;
    for (Piece* p : seat.pieces) {
        if (!seat.isPieceMoveable(*p, rolledDice)) continue;
        ++count;
        if (n != 4) {
            moveablePieceAnimation(*p, true);
            moveablePieceJumpAnimation(*p, true);
            baseAndAvatarAnimations(*PlayerAvatars[col], false);
        }
    }
    if (count == 0) {
        driver_.pass();
        GameLogic();
        return;
    }
    prepareDriver();
    const core::SmallList& candidates = driver_.candidates();
    // The move that plays itself, or the seat's policy's; else the human taps a piece or its
    // square.
    const int chosen = driver_.choice();
    if (chosen == core::kWaitsForInput) return;
    Piece& piece = *seat.pieces[static_cast<std::size_t>(chosen)];
    if (candidates.size() == 1 && piece.isInBase()) {
        StopJumpAnimation();
        startMove(piece);
        return;
    }
    allMoveablePiecesInSameTile =
        candidates.size() > 1 && core::allOnOneSquare(position_, candidates);
    deactivateCurrentPlayersPieces();
    piece.PieceButtonMove();
}

void GameManager::TileButtonOnClickAction(Element& tile) {
    for (std::size_t i = 0; i < tile.childCount(); ++i) {
        Element& occupant = *tile.child(i);
        Piece* p = board::pieceOf(&occupant);
        if (p == nullptr || !occupant.button || !occupant.button->enabled) continue;
        occupant.button->enabled = false;
        PieceButtonMoveTile(*p);
        return;
    }
}

void GameManager::PieceButtonMoveTile(Piece& pc) {
    StopJumpAnimation();
    Undo = false;
    startMove(pc);  // which turns the seat's buttons off first
}

void GameManager::startMove(Piece& piece) {
    prepareDriver();
    // The buttons go off where the pieces stand before the move.
    deactivateCurrentPlayersPieces();
    const int from = piece.currentLocationIndex;
    const core::MoveResult& r = driver_.move(piece.startingPositionIndex & 3);
    ++stats.moves;
    shownMove = &piece;
    tell([&](MatchObserver& o) { o.moved(piece, from); });
    if (r.leftBase)
        piece.getPieceOutOfBase();
    else if (currentPlayer().isAI)
        piece.AIMakeMove();
    else
        piece.StartCoroutine(piece.Step(r.squares));
}

void GameManager::isPlayerCanUndo(int avatarIndex) {
    // Whether the move may be taken back is the driver's (the seat's undos left, one a move);
    // the button adds the seat's colour, the preference and its two-second window.
    if (!matchRunning() || undoOnOff != 1 || avatarIndex != colourOf(currentPlayerIndex) ||
        !isDiceRolled || !undoWindowOpen || !driver_.undoOffered() || movedPiece == nullptr)
        return;
    undoButtonAction();
}

void GameManager::undoButtonAction() {
    Player& seat = currentPlayer();
    const int col = colourOf(currentPlayerIndex);
    Undo = true;
    undoWindowOpen = false;
    Piece& moved = *movedPiece;
    // The position takes the move back; the scene puts the pieces where it says.
    const core::Restacked restacked = driver_.undo();
    const core::MoveResult& lastMove = driver_.lastMove();
    if (Element* t = avatarPart(col, 5).child(0); t != nullptr && t->label)
        t->label->text = std::to_string(seat.undoCounter);
    GoON = false;
    if (platform::Engine::current().running(moved.cr)) {
        moved.StopCoroutine(moved.cr);
        moved.stopCounterRoutines();
    }
    baseAndAvatarAnimations(avatarPart(col, 2), false);

    if (lastMove.leftBase) {
        moved.placeOn(moved.square());
        moved.showPicture(moved.baseSprite);
        moved.element().scale = {1, 1};
    } else if (lastMove.captured) {
        Piece& captured = pieceFor(lastMove.target);
        moved.stopRoutines();
        if (skull != nullptr) skull->setWorldPosition({-7000, -7000});
        platform::tween::move(captured.element(), moved.element().worldPosition(), 0.6);
        captured.putOn(captured.square());
        captured.showPicture(captured.newPieces[static_cast<std::size_t>(captured.colour())]);
        moved.placeOn(moved.square());
        captured.element().scale = {1, 1};
        // The capture is undone: a replay of the roll is a move of its own, not this capture again.
        targetPiece = nullptr;
    } else {
        moved.placeOn(moved.square());
    }
    showSquares(restacked);
    tell([&](MatchObserver& o) { o.undone(moved); });
    afterUndo();
}

void GameManager::afterUndo() {
    Player& seat = currentPlayer();
    for (Piece* p : seat.pieces) {
        if (seat.isPieceMoveable(*p, rolledDice)) {
            moveablePieceJumpAnimation(*p, true);
            if (auto& b = p->element().button) b->enabled = true;
        }
    }
    if (movedPiece != nullptr) showSquares(driver_.restackForReplay());
    GoON = false;
}

void GameManager::setUndoCounters() {
    auto setBadge = [&](int colour, bool show) {
        Element& badge = avatarPart(colour, 5);
        if (Element* t = badge.child(0); t != nullptr && t->label) t->label->text = "2";
        badge.setActive(show);
    };
    if (UserMode == 1) {
        if (undoOnOff == 1) avatarPart(PlayerchoosedColor, 5).setActive(true);
        if (Element* t = avatarPart(PlayerchoosedColor, 5).child(0); t != nullptr && t->label)
            t->label->text = "2";
        players[0]->undoCounter = 2;
        return;
    }
    for (int s = 0; s < 4; ++s) {
        const bool inPlay = players[static_cast<std::size_t>(s)]->isActive;
        if (inPlay) {
            setBadge(s, undoOnOff == 1);
            players[static_cast<std::size_t>(s)]->undoCounter = 2;
        } else {
            avatarPart(s, 5).setActive(false);
        }
        if (s == 1 || s == 3) avatarPart(s, 5).scale.x = -1;
    }
}

}  // namespace match
