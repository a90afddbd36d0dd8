#include "game/Piece.h"

#include <algorithm>

#include "core/Rules.h"

namespace board {

using platform::Element;
using platform::Vec2;

namespace {

constexpr Vec2 kMiniOffset[4] = {{-15, 15}, {15, 15}, {15, -15}, {-15, -15}};
constexpr Vec2 kBadgeOffset[4] = {{-30, 30}, {30, 30}, {30, -30}, {-30, -30}};
constexpr const char* kBadgeTag = "piececounter";
}  // namespace

Piece* pieceOf(const Element* occupant) {
    return occupant ? occupant->behaviour<Piece>() : nullptr;
}

void Piece::bind(core::PieceState& state) {
    currentLocationIndex.bind(state.currentLocationIndex);
    startingPositionIndex.bind(state.startingPositionIndex);
    isMoved.bind(state.isMoved);
    isTargetBefore.bind(state.isTargetBefore);
    isTargetAfter.bind(state.isTargetAfter);
    pieceInJokerIndex.bind(state.pieceInJokerIndex);
    canGoJokerIndex.bind(state.canGoJokerIndex);
    moveablePieceWeight.bind(state.moveablePieceWeight);
}

void Piece::onInstantiated() {
    if (auto& b = element().button) {
        b->onClick.clear();
        b->onClick.add([this] { PieceButtonMove(); });
    }
}

int Piece::colour() const {
    return host->colourOf(playerIndex);
}

bool Piece::isJoker(int index) const {
    return std::find(JokerIndexes.begin(), JokerIndexes.end(), index) != JokerIndexes.end();
}

void Piece::showPicture(const std::string& sprite) {
    if (!element().picture) element().addPicture();
    element().picture->sprite = sprite;
}

void Piece::putOn(Element& sq) {
    element().setParent(sq);
}

void Piece::placeOn(Element& sq) {
    element().setParent(sq, false);
    element().localPosition = {};
}

// ---- a move: the match shows what its driver decided ----

bool Piece::leavesBase() const {
    return core::leavesBase(host->position(), playerIndex & 3, startingPositionIndex & 3);
}

void Piece::PieceButtonMove() {
    host->pieceTapped(*this);
}

void Piece::getPieceOutOfBase() {
    host->getPieceOutOfBase(*this);
}

void Piece::AIMakeMove() {
    host->AIMakeMove(*this);
}

platform::Routine Piece::Step(int dice) {
    return host->Step(*this, dice);
}

void Piece::dotweenStep(int nextIndex) {
    Element& e = element();
    const Vec2 to = myPath[static_cast<std::size_t>(nextIndex)]->worldPosition();
    auto s = platform::tween::sequence();
    s.append(platform::tween::scale(e, {1.0f, 1.2f}, 0.04).setEase(platform::Ease::Linear));
    s.append(platform::tween::move(e, to, 0.04).setEase(platform::Ease::Linear));
    s.append(platform::tween::scale(e, {1.0f, 0.95f}, 0.04).setEase(platform::Ease::Linear));
    s.append(platform::tween::scale(e, {1.0f, 1.0f}, 0.04).setEase(platform::Ease::Linear));
    host->stepped(*this);
}

platform::Routine Piece::endOfMovement() {
    return host->endOfMovement(*this);
}

void Piece::Move() {
    putOn(square());
    host->showSquare(core::squareAt(playerIndex & 3, currentLocationIndex));
}

void Piece::newEat() {
    host->newEat(*this);
}

platform::Routine Piece::skullSequenceNew() {
    return host->skullSequenceNew(*this);
}

platform::Routine Piece::moveforbase() {
    return host->moveforbase(*this);
}

void Piece::stopRoutines() {
    StopCoroutine(moveForBaseCr);
    StopCoroutine(skullCr);
    platform::tween::kill(kSkullId);
    platform::tween::kill(kWalkBackId);
}

void Piece::stopCounterRoutines() {
    host->stopCounterRoutines(*this);
}

// ---- the undo window ----

platform::Routine Piece::WaitForUndo() {
    return host->WaitForUndo(*this);
}

platform::Routine Piece::undoTimer() {
    return host->undoTimer(*this);
}

platform::Routine Piece::undoCounterText() {
    return host->undoCounterText(*this);
}

// ---- stacks ----

void Piece::clearInstantiatedBars(int location) {
    clearBadges(*myPath[static_cast<std::size_t>(location)]);
}

void Piece::restackAfter(bool walked) {
    // The driver restacked them; the scene shows them.
    const core::Restacks r =
        core::restacksAfter(currentLocationIndex, host->position().rolledDice, walked);
    for (int i = 0; i < r.count; ++i)
        host->showSquare(core::squareAt(playerIndex & 3, r.index[static_cast<std::size_t>(i)]));
}

void Piece::newStack(int location) {
    if (location < 0 || location >= static_cast<int>(myPath.size())) return;
    host->restackOnPath(playerIndex & 3, location);
}

void Piece::showStack(platform::Element& sq, const core::Square& square) {
    clearBadges(sq);
    const int n = square.count - square.badges;
    if (n == 0) return;
    auto colourOfSeat = [this](int seat) { return static_cast<std::size_t>(host->colourOf(seat)); };
    if (square.badges == 0) {
        // One or two pieces (or more never restacked): each at its place in the pair, full size.
        static constexpr Vec2 kPairOffset[2] = {{-10, 10}, {10, -10}};
        if (n >= core::kStackFrom) return;
        for (std::size_t i = 0; i < sq.childCount(); ++i) {
            Element& e = *sq.child(i);
            Piece* p = pieceOf(&e);
            if (p == nullptr) continue;
            e.localPosition = n == 1 ? Vec2{} : kPairOffset[i];
            const float s = n == 1 ? 1.0f : 0.74f;
            e.scale = {s, s};
            p->showPicture(p->newPieces[colourOfSeat(p->playerIndex)]);
        }
        return;
    }
    // A stack: small pieces by seat in the position's order, then one badge per seat present.
    std::array<int, core::kSeats> perSeat{};
    int badges = 0;
    for (int i = 0; i < square.count; ++i) {
        const core::Occupant o = square[i];
        const int seat = core::seatOf(o);
        if (!core::isBadge(o)) {
            Piece& p = host->pieceFor(o);
            Element& e = p.element();
            p.showPicture(p.miniPieces[colourOfSeat(seat)]);
            e.localPosition = kMiniOffset[seat];
            e.scale = {0.65f, 0.65f};
            e.setAsLastSibling();
            ++perSeat[static_cast<std::size_t>(seat)];
            continue;
        }
        if (stackPiece == nullptr) continue;
        Element& badge = platform::instantiate(*stackPiece, sq);
        badge.tag = kBadgeTag;
        badge.name = "badge" + std::to_string(seat);
        badge.localPosition = kBadgeOffset[seat];
        if (Element* text = badge.child(0); text != nullptr && text->label)
            text->label->text = std::to_string(perSeat[static_cast<std::size_t>(seat)]);
        if (!badge.picture) badge.addPicture();
        badge.picture->sprite = stackPieceSprites[colourOfSeat(seat)];
        ++badges;
    }
    if (badges == 1) {
        for (std::size_t i = 0; i < sq.childCount(); ++i) {
            Element& e = *sq.child(i);
            if (e.tag == kBadgeTag) continue;
            e.localPosition = {};
            e.scale = {1, 1};
        }
    }
}

void Piece::clearBadges(platform::Element& sq) {
    for (std::size_t i = sq.childCount(); i-- > 0;) {
        Element* occupant = sq.child(i);
        if (occupant->tag == kBadgeTag) platform::destroy(*occupant);
    }
}

}  // namespace board
