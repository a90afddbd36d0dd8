// The human's turn: marking the moveable pieces, forced moves, taps on pieces and squares, and
// the two-second undo window after a move.
#include <algorithm>

#include "match/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace match {

platform::Routine GameManager::playerMakeMove() {
    co_await platform::waitSeconds(0.3);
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
        if (UserMode == 1 && seat.PiecesInBase == 4) seat.rollCounter++;
        seat.extraMove = false;
        GameLogic();
        return;
    }
    if (count == 1) {
        Piece& only = *moveablePiecesList.front();
        if (only.currentLocationIndex >= 4) {
            deactivateCurrentPlayersPieces();
            only.PieceButtonMove();
        } else {
            StopJumpAnimation();
            only.getPieceOutOfBase();
        }
        return;
    }
    if (isAllMoveablePiecesInTheSameTile(currentPlayerIndex)) {
        allMoveablePiecesInSameTile = true;
        deactivateCurrentPlayersPieces();
        moveablePiecesList.front()->PieceButtonMove();
    }
    // Otherwise the human taps a piece or its square.
}

bool GameManager::isAllMoveablePiecesInTheSameTile(int currentplayerindex) {
    const Player& seat = *players[static_cast<std::size_t>(currentplayerindex)];
    int index = -1;
    for (const Piece* p : seat.pieces) {
        if (!p->element().button || !p->element().button->enabled) continue;
        if (index >= 0 && p->currentLocationIndex != index) return false;
        index = p->currentLocationIndex;
    }
    return true;
}

// Plays the first child that is a piece with an enabled button, then stops, so one tap moves one
// piece however many share the square. Badges and disabled pieces are passed over, and if nothing
// qualifies the tap does nothing.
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
    deactivateCurrentPlayersPieces();
    if (pc.isInBase() && (rolledDice == 6 || (rolledDice == 1 && DiceMode == 1))) {
        pc.getPieceOutOfBase();
    } else {
        pc.StartCoroutine(pc.Step(rolledDice));
    }
}

// Gatekeeper for undoButtonAction, which dereferences movedPiece without a test of its own.
// avatarIndex is a colour, not a seat number, hence the comparison through colourOf.
void GameManager::isPlayerCanUndo(int avatarIndex) {
    if (!matchRunning() || undoOnOff != 1 || avatarIndex != colourOf(currentPlayerIndex) ||
        !isDiceRolled || Undo || currentPlayer().undoCounter == 0 || movedPiece == nullptr ||
        !undoWindowOpen)
        return;
    undoButtonAction();
}

void GameManager::undoButtonAction() {
    Player& seat = currentPlayer();
    const int col = colourOf(currentPlayerIndex);
    Undo = true;
    undoWindowOpen = false;
    seat.undoCounter--;
    if (Element* t = avatarPart(col, 5).child(0); t != nullptr && t->label)
        t->label->text = std::to_string(seat.undoCounter);
    GoON = false;
    Piece& moved = *movedPiece;
    if (platform::Engine::current().running(moved.cr)) {
        moved.StopCoroutine(moved.cr);
        moved.stopCounterRoutines();
    }
    baseAndAvatarAnimations(avatarPart(col, 2), false);

    const int index = moved.currentLocationIndex;
    if (index == 4 && targetPiece == nullptr) {
        seat.PiecesInBase++;
        moved.placeOn(*moved.myPath[static_cast<std::size_t>(moved.startingPositionIndex)]);
        moved.currentLocationIndex = moved.startingPositionIndex;
        moved.showPicture(moved.baseSprite);
        moved.element().scale = {1, 1};
        moved.newStack(4);
    } else if (targetPiece != nullptr) {
        Piece& captured = *targetPiece;
        moved.stopRoutines();
        if (skull != nullptr) skull->setWorldPosition({-7000, -7000});
        platform::tween::move(captured.element(), moved.element().worldPosition(), 0.6);
        seat.extraMove = false;
        captured.putOn(*captured.myPath[static_cast<std::size_t>(targetPieceCurrentLocation)]);
        captured.currentLocationIndex = targetPieceCurrentLocation;
        captured.showPicture(captured.newPieces[static_cast<std::size_t>(captured.colour())]);
        players[static_cast<std::size_t>(captured.playerIndex)]->PiecesInBase--;
        const int back = index - rolledDice;
        moved.placeOn(*moved.myPath[static_cast<std::size_t>(back)]);
        moved.currentLocationIndex = back;
        captured.element().scale = {1, 1};
        // The capture is undone: a replay of the roll is a move of its own, not this capture again.
        targetPiece = nullptr;
    } else if (index - rolledDice >= 0) {
        const int back = index - rolledDice;
        moved.placeOn(*moved.myPath[static_cast<std::size_t>(back)]);
        moved.newStack(index);
        moved.currentLocationIndex = back;
        moved.newStack(back);
    }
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
    if (movedPiece != nullptr) {
        Piece& moved = *movedPiece;
        if (moved.currentLocationIndex >= 4) {
            moved.newStack(moved.currentLocationIndex);
            moved.newStack(moved.currentLocationIndex + rolledDice);
        } else {
            moved.newStack(4);
        }
    }
    GoON = false;
}

void GameManager::setUndoCounters() {
    auto setBadge = [&](int colour, bool show) {
        Element& badge = avatarPart(colour, 5);
        if (Element* t = badge.child(0); t != nullptr && t->label) t->label->text = "2";
        badge.setActive(show);
    };
    // Against the computer only the human gets undos. Their badge is found by the chosen colour,
    // while the count belongs to seat 0, and the early return leaves the other seats alone.
    if (UserMode == 1) {
        if (undoOnOff == 1) avatarPart(PlayerchoosedColor, 5).setActive(true);
        if (Element* t = avatarPart(PlayerchoosedColor, 5).child(0); t != nullptr && t->label)
            t->label->text = "2";
        players[0]->undoCounter = 2;
        return;
    }
    // In a local match the seat number also selects the avatar. Each active seat starts with two
    // undos, and its badge is shown only when undoOnOff is 1.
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
