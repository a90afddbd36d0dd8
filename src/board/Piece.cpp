#include "board/Piece.h"

#include <algorithm>

#include "board/Player.h"
#include "core/HumanTurn.h"
#include "core/Rules.h"
#include "match/GameManager.h"
#include "platform/Log.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace board {

using match::GameManager;
using platform::Element;
using platform::Vec2;
using platform::waitFor;
using platform::waitSeconds;
using ui::AudioManager;

namespace {
GameManager& gm() {
    return *GameManager::instance;
}
std::size_t speed() {
    return static_cast<std::size_t>(ui::UIManager::speedIndex());
}

// One corner per seat. Small pieces of one seat share a spot and are counted by the number on
// their badge, which sits at the same corner twice as far out.
constexpr Vec2 kMiniOffset[4] = {{-15, 15}, {15, 15}, {15, -15}, {-15, -15}};
constexpr Vec2 kBadgeOffset[4] = {{-30, 30}, {30, 30}, {30, -30}, {-30, -30}};
constexpr const char* kBadgeTag = "piececounter";
}  // namespace

Piece* pieceOf(const Element* occupant) {
    return occupant ? occupant->behaviour<Piece>() : nullptr;
}

// Ties the fields to one piece's state in the core rules. The walk counts on it: Step calls
// core::walk and then reads the new currentLocationIndex without setting it here.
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

// The button is cleared first, so a handler already on it can't start a second move on one press.
void Piece::onInstantiated() {
    if (auto& b = element().button) {
        b->onClick.clear();
        b->onClick.add([this] { PieceButtonMove(); });
    }
}

// Seats and colours differ by the chosen colour, wrapping at four: seat 3 with colour 2 chosen
// gives (3 + 2) % 4 = 1.
int Piece::colour() const {
    return (playerIndex + gm().PlayerchoosedColor) % 4;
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

// ---- starting a move ----

bool Piece::leavesBase() const {
    return core::leavesBase(gm().position(), playerIndex & 3, startingPositionIndex & 3);
}

void Piece::PieceButtonMove() {
    GameManager& g = gm();
    g.Undo = false;
    g.StopJumpAnimation();
    g.deactivateCurrentPlayersPieces();
    g.startMove(*this);
}

// The driver has taken the piece out of its base: it glides to the start square.
void Piece::getPieceOutOfBase() {
    GameManager& g = gm();
    g.Undo = false;
    g.deactivateCurrentPlayersPieces();
    AudioManager::play(&AudioManager::jumpFromHouse);
    if (auto* base = g.pieceDropBase[static_cast<std::size_t>(g.colourOf(g.currentPlayerIndex))])
        g.baseAndAvatarAnimations(*base, false);
    showPicture(newPieces[static_cast<std::size_t>(g.colourOf(g.currentPlayerIndex))]);
    element().scale = {1, 1};
    putOn(square());
    StartCoroutine(glideFromBase());
}

platform::Routine Piece::glideFromBase() {
    auto glide = platform::tween::move(element(), myPath[core::kStartIndex]->worldPosition(),
                                       core::kMoveFromBaseWait[speed()]);
    co_await waitFor(glide);
    gm().showSquare(core::squareAt(playerIndex & 3, core::kStartIndex));
    handOn();
}

void Piece::handOn() {
    GameManager& g = gm();
    g.shownMove = nullptr;
    if (g.driver().undoOffered()) {
        g.movedPiece = this;
        cr = StartCoroutine(WaitForUndo());
    } else {
        g.GameLogic();
    }
}

void Piece::AIMakeMove() {
    GameManager& g = gm();
    platform::Log::info(
        "moving piece current location index:" + std::to_string(currentLocationIndex) +
        " moving piece starting position index:" + std::to_string(startingPositionIndex) +
        " player index:" + std::to_string(playerIndex));
    g.deactivateCurrentPlayersPieces();
    if (auto* block = g.PlayerAvatars[static_cast<std::size_t>(g.colourOf(g.currentPlayerIndex))])
        g.baseAndAvatarAnimations(*block, false);
    StartCoroutine(Step(g.lastMove().squares));
}

// ---- the walk ----

// The driver has walked the piece `dice` squares: it hops there square by square.
platform::Routine Piece::Step(int dice) {
    const int from = currentLocationIndex - dice;
    for (int i = 1; i <= dice; ++i) {
        co_await waitSeconds(core::kStepWait[speed()]);
        if (from + i > kFinishIndex) break;  // never past the finish
        dotweenStep(from + i);
        putOn(*myPath[static_cast<std::size_t>(from + i)]);
    }
    StartCoroutine(endOfMovement());
}

// A hop of four tweens, 0.04 s each, played in turn: stretch, move, squash, back to full scale.
// Step doesn't wait for these 0.16 s, only for its own pause per square.
void Piece::dotweenStep(int nextIndex) {
    Element& e = element();
    const Vec2 to = myPath[static_cast<std::size_t>(nextIndex)]->worldPosition();
    auto s = platform::tween::sequence();
    s.append(platform::tween::scale(e, {1.0f, 1.2f}, 0.04).setEase(platform::Ease::Linear));
    s.append(platform::tween::move(e, to, 0.04).setEase(platform::Ease::Linear));
    s.append(platform::tween::scale(e, {1.0f, 0.95f}, 0.04).setEase(platform::Ease::Linear));
    s.append(platform::tween::scale(e, {1.0f, 1.0f}, 0.04).setEase(platform::Ease::Linear));
    AudioManager::play(&AudioManager::jump);
}

// The arrival rules the driver applied, shown: the square laid out, the capture, the finish.
platform::Routine Piece::endOfMovement() {
    co_await waitSeconds(core::kArrivalWait);
    GameManager& g = gm();
    const core::MoveResult& move = g.lastMove();
    if (move.settled) Move();
    if (move.captured) {
        newEat();
        co_return;  // the capture chain hands on
    }
    if (move.finished) {
        g.shownMove = nullptr;
        g.isGameOver();
        co_return;
    }
    if (g.driver().undoOffered()) restackAfter(true);
    handOn();
}

void Piece::Move() {
    // The arrival rules put the piece last and restacked its square already.
    putOn(square());
    gm().showSquare(core::squareAt(playerIndex & 3, currentLocationIndex));
}

// ---- capture ----

void Piece::newEat() {
    GameManager& g = gm();
    const core::MoveResult& move = g.lastMove();
    Element& sq = square();
    targetPiece = &g.pieceFor(move.target);
    g.targetPiece = targetPiece;
    g.targetPieceCurrentLocation = move.targetFrom;
    putOn(sq);
    if (skull != nullptr) skull->setWorldPosition(sq.worldPosition());
    ++g.stats.captures;
    if (g.observer != nullptr && targetPiece != nullptr) g.observer->captured(*targetPiece);
    skullCr = StartCoroutine(skullSequenceNew());
}

platform::Routine Piece::skullSequenceNew() {
    AudioManager::play(&AudioManager::eatPawn);
    auto rise = platform::tween::sequence();
    rise.setId(kSkullId);
    const double seconds = core::kSkullWait[speed()];
    if (skull != nullptr) {
        rise.append(platform::tween::moveY(*skull, square().worldPosition().y + 45.0f, seconds));
    } else {
        rise.appendInterval(seconds);
    }
    sw = rise;
    co_await waitFor(rise);
    moveForBaseCr = StartCoroutine(moveforbase());
}

// The captured piece walks back from where it was taken to its base slot, where the driver put
// it.
platform::Routine Piece::moveforbase() {
    Piece& t = *targetPiece;
    auto walk = platform::tween::sequence();
    twd = walk;
    walk.setId(kWalkBackId);
    // The piece stays on the square it was taken on until it is back in its base.
    for (int i = gm().lastMove().targetFrom; i >= core::kStartIndex + 1; --i) {
        const Vec2 to = t.myPath[static_cast<std::size_t>(i - 1)]->worldPosition();
        walk.append(platform::tween::move(t.element(), to, core::kWalkBackStep)
                        .setEase(platform::Ease::OutSine));
    }
    if (skull != nullptr) skull->setWorldPosition({-7000, -7000});
    co_await waitFor(walk);
    Element& slot = t.square();
    platform::tween::move(t.element(), slot.worldPosition(), 0.5);
    t.showPicture(t.baseSprite);
    t.putOn(slot);
    t.element().scale = {1, 1};
    restackAfter(true);
    handOn();
}

// Stopping the routines doesn't stop the sequences they wait for, so these are killed by their ids
// as well.
void Piece::stopRoutines() {
    StopCoroutine(moveForBaseCr);
    StopCoroutine(skullCr);
    platform::tween::kill(kSkullId);
    platform::tween::kill(kWalkBackId);
}

void Piece::stopCounterRoutines() {
    StopCoroutine(undoCounterTextCr);
    StopCoroutine(undoTimerCr);
    gm().avatarPart(colour(), 4).setActive(false);
}

// ---- the undo window ----

platform::Routine Piece::WaitForUndo() {
    // Holds back the hand-over while the move may be undone. The countdown shows 2, then 1 after a
    // second; after two seconds undoTimer shows 0 and sets GoON, which lets this routine go on to
    // GameLogic.
    GameManager& g = gm();
    Element& undoButton = g.avatarPart(colour(), 2);
    g.baseAndAvatarAnimations(undoButton, true);
    if (undoButton.button) undoButton.button->enabled = true;
    Element& countdown = g.avatarPart(colour(), 4);
    if (countdown.label) countdown.label->text = "2";
    g.undoWindowOpen = true;
    undoTimerCr = StartCoroutine(undoTimer());
    countdown.setActive(true);
    co_await platform::waitUntil([&g] { return g.GoON; });
    g.undoWindowOpen = false;
    // Used up here, or the next window would close as soon as it opened.
    g.GoON = false;
    g.GameLogic();
}

platform::Routine Piece::undoTimer() {
    undoCounterTextCr = StartCoroutine(undoCounterText());
    co_await waitSeconds(2.0);
    GameManager& g = gm();
    Element& countdown = g.avatarPart(colour(), 4);
    if (countdown.label) countdown.label->text = "0";
    g.GoON = true;
    // Closed here too, so the window is shut even before WaitForUndo resumes.
    g.undoWindowOpen = false;
    Element& undoButton = g.avatarPart(colour(), 2);
    g.baseAndAvatarAnimations(undoButton, false);
    if (undoButton.picture) undoButton.picture->color = platform::Color::white();
}

platform::Routine Piece::undoCounterText() {
    Element& countdown = gm().avatarPart(colour(), 4);
    if (countdown.label) countdown.label->text = "2";
    co_await waitSeconds(1.0);
    if (countdown.label) countdown.label->text = "1";
}

// ---- stacks ----

void Piece::clearInstantiatedBars(int location) {
    clearBadges(*myPath[static_cast<std::size_t>(location)]);
}

void Piece::restackAfter(bool walked) {
    // The driver restacked them; the scene shows them.
    const core::Restacks r = core::restacksAfter(currentLocationIndex, gm().rolledDice, walked);
    for (int i = 0; i < r.count; ++i)
        gm().showSquare(core::squareAt(playerIndex & 3, r.index[static_cast<std::size_t>(i)]));
}

void Piece::newStack(int location) {
    if (location < 0 || location >= static_cast<int>(myPath.size())) return;
    gm().restackOnPath(playerIndex & 3, location);
}

void Piece::showStack(platform::Element& sq, const core::Square& square) {
    clearBadges(sq);
    // The count covers badges as well as pieces: four pieces with two badges give 6 - 2 = 4.
    const int n = square.count - square.badges;
    if (n == 0) return;
    const int chosen = gm().PlayerchoosedColor;
    auto colourOfSeat = [chosen](int seat) {
        return static_cast<std::size_t>((seat + chosen) % 4);
    };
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
    // Badges come after the pieces, so each seat's tally is complete when its badge is reached:
    // two pieces of seat 0, one of seat 2, then both badges give the texts 2 and 1.
    for (int i = 0; i < square.count; ++i) {
        const core::Occupant o = square[i];
        const int seat = core::seatOf(o);
        if (!core::isBadge(o)) {
            Piece& p = gm().pieceFor(o);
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
    // One badge means one seat holds the whole stack: its pieces lie centred at full size, one
    // over another, and the badge keeps its corner.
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
    // Runs from the last child down, so removing one can't shift a sibling past the loop.
    for (std::size_t i = sq.childCount(); i-- > 0;) {
        Element* occupant = sq.child(i);
        if (occupant->tag == kBadgeTag) platform::destroy(*occupant);
    }
}

}  // namespace board
