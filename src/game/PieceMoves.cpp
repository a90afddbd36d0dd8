// A move as the match shows it, for the piece that makes it: the driver has already decided the
// move (GameManager::startMove); these animate it with the core's timing tables, play the capture
// and the walk back, open the undo window, and hand on to the turn cycle.
#include <algorithm>

#include "core/Timing.h"
#include "engine/Log.h"
#include "game/GameManager.h"

namespace match {

using platform::waitFor;
using platform::waitSeconds;

namespace {
std::size_t slot(int speed) {
    return core::speedSlot(speed);
}
}  // namespace

void GameManager::offer(Piece& piece) {
    // A piece is offered once, however often its seat's moves are worked out for the roll.
    if (std::find(moveablePiecesList.begin(), moveablePiecesList.end(), &piece) ==
        moveablePiecesList.end())
        moveablePiecesList.push_back(&piece);
}

void GameManager::pieceTapped(Piece& piece) {
    PieceButtonMoveTile(piece);
}

void GameManager::stepped(Piece& piece) {
    tell([&](MatchObserver& o) { o.stepped(piece); });
}

// The driver has taken the piece out of its base: it glides to the start square.
void GameManager::getPieceOutOfBase(Piece& p) {
    Undo = false;
    deactivateCurrentPlayersPieces();
    tell([&](MatchObserver& o) { o.leftBase(p); });
    if (auto* base = pieceDropBase[static_cast<std::size_t>(colourOf(currentPlayerIndex))])
        baseAndAvatarAnimations(*base, false);
    p.showPicture(p.newPieces[static_cast<std::size_t>(colourOf(currentPlayerIndex))]);
    p.element().scale = {1, 1};
    p.putOn(p.square());
    p.StartCoroutine(glideFromBase(p));
}

platform::Routine GameManager::glideFromBase(Piece& p) {
    auto glide = platform::tween::move(p.element(), p.myPath[core::kStartIndex]->worldPosition(),
                                       p.moveFromBaseWait[slot(gameSpeed())]);
    co_await waitFor(glide);
    showSquare(core::squareAt(p.playerIndex & 3, core::kStartIndex));
    handOn(p);
}

// The move is shown: the undo window when the driver offers one, else the hand-over.
void GameManager::handOn(Piece& p) {
    shownMove = nullptr;
    if (driver_.undoOffered()) {
        movedPiece = &p;
        p.cr = p.StartCoroutine(p.WaitForUndo());
    } else {
        GameLogic();
    }
}

void GameManager::AIMakeMove(Piece& p) {
    platform::Log::info(
        "moving piece current location index:" + std::to_string(p.currentLocationIndex) +
        " moving piece starting position index:" + std::to_string(p.startingPositionIndex) +
        " player index:" + std::to_string(p.playerIndex));
    deactivateCurrentPlayersPieces();
    if (auto* block = PlayerAvatars[static_cast<std::size_t>(colourOf(currentPlayerIndex))])
        baseAndAvatarAnimations(*block, false);
    p.StartCoroutine(p.Step(lastMove().squares));
}

// The driver has walked the piece `dice` squares: it hops there square by square.
platform::Routine GameManager::Step(Piece& p, int dice) {
    const int from = p.currentLocationIndex - dice;
    for (int i = 1; i <= dice; ++i) {
        co_await waitSeconds(p.stepWait[slot(gameSpeed())]);
        if (from + i > core::kFinishIndex) break;  // never past the finish
        p.dotweenStep(from + i);
        p.putOn(*p.myPath[static_cast<std::size_t>(from + i)]);
    }
    p.StartCoroutine(p.endOfMovement());
}

// The arrival rules the driver applied, shown: the square laid out, the capture, the finish.
platform::Routine GameManager::endOfMovement(Piece& p) {
    co_await waitSeconds(core::kArrivalWait);
    const core::MoveResult& move = lastMove();
    if (move.settled) p.Move();
    if (move.captured) {
        p.newEat();
        co_return;  // the capture chain hands on
    }
    if (move.finished) {
        shownMove = nullptr;
        isGameOver();
        co_return;
    }
    if (driver_.undoOffered()) p.restackAfter(true);
    handOn(p);
}

void GameManager::newEat(Piece& p) {
    const core::MoveResult& move = lastMove();
    Element& sq = p.square();
    p.targetPiece = &pieceFor(move.target);
    targetPiece = p.targetPiece;
    targetPieceCurrentLocation = move.targetFrom;
    p.putOn(sq);
    if (p.skull != nullptr) p.skull->setWorldPosition(sq.worldPosition());
    ++stats.captures;
    tell([&](MatchObserver& o) { o.captured(*p.targetPiece); });
    p.skullCr = p.StartCoroutine(p.skullSequenceNew());
}

platform::Routine GameManager::skullSequenceNew(Piece& p) {
    auto rise = platform::tween::sequence();
    rise.setId(Piece::kSkullId);
    const double seconds = p.skullWait[slot(gameSpeed())];
    if (p.skull != nullptr) {
        rise.append(
            platform::tween::moveY(*p.skull, p.square().worldPosition().y + 45.0f, seconds));
    } else {
        rise.appendInterval(seconds);
    }
    p.sw = rise;
    co_await waitFor(rise);
    p.moveForBaseCr = p.StartCoroutine(p.moveforbase());
}

// The captured piece walks back from where it was taken to its base slot, where the driver put
// it.
platform::Routine GameManager::moveforbase(Piece& p) {
    Piece& t = *p.targetPiece;
    auto walk = platform::tween::sequence();
    p.twd = walk;
    walk.setId(Piece::kWalkBackId);
    // The piece stays on the square it was taken on until it is back in its base.
    for (int i = lastMove().targetFrom; i >= core::kStartIndex + 1; --i) {
        const Vec2 to = t.myPath[static_cast<std::size_t>(i - 1)]->worldPosition();
        walk.append(platform::tween::move(t.element(), to, core::kWalkBackStep)
                        .setEase(platform::Ease::OutSine));
    }
    if (p.skull != nullptr) p.skull->setWorldPosition({-7000, -7000});
    co_await waitFor(walk);
    Element& home = t.square();
    platform::tween::move(t.element(), home.worldPosition(), 0.5);
    t.showPicture(t.baseSprite);
    t.putOn(home);
    t.element().scale = {1, 1};
    p.restackAfter(true);
    handOn(p);
}

void GameManager::stopCounterRoutines(Piece& p) {
    p.StopCoroutine(p.undoCounterTextCr);
    p.StopCoroutine(p.undoTimerCr);
    avatarPart(p.colour(), 4).setActive(false);
}

// ---- the undo window ----

platform::Routine GameManager::WaitForUndo(Piece& p) {
    Element& undoButton = avatarPart(p.colour(), 2);
    baseAndAvatarAnimations(undoButton, true);
    if (undoButton.button) undoButton.button->enabled = true;
    Element& countdown = avatarPart(p.colour(), 4);
    if (countdown.label) countdown.label->text = "2";
    undoWindowOpen = true;
    p.undoTimerCr = p.StartCoroutine(p.undoTimer());
    countdown.setActive(true);
    co_await platform::waitUntil([this] { return GoON; });
    undoWindowOpen = false;
    GoON = false;
    GameLogic();
}

platform::Routine GameManager::undoTimer(Piece& p) {
    p.undoCounterTextCr = p.StartCoroutine(p.undoCounterText());
    co_await waitSeconds(core::kUndoWindow);
    Element& countdown = avatarPart(p.colour(), 4);
    if (countdown.label) countdown.label->text = "0";
    GoON = true;
    undoWindowOpen = false;
    Element& undoButton = avatarPart(p.colour(), 2);
    baseAndAvatarAnimations(undoButton, false);
    if (undoButton.picture) undoButton.picture->color = platform::Color::white();
}

platform::Routine GameManager::undoCounterText(Piece& p) {
    Element& countdown = avatarPart(p.colour(), 4);
    if (countdown.label) countdown.label->text = "2";
    co_await waitSeconds(core::kUndoCountdownStep);
    if (countdown.label) countdown.label->text = "1";
}

}  // namespace match
