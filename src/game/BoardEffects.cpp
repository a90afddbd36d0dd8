// What the board shows of the turn: the layout for the human's colour, the turn arrow, the pulse
// of the seat on turn, and the hop and flashing of the moveable pieces.
#include "engine/Tween.h"
#include "game/GameManager.h"

namespace match {

using platform::Color;
namespace tween = platform::tween;

void GameManager::TurnBoard(int choosedColor) {
    if (Board != nullptr) Board->rotation += 90.0f * static_cast<float>(choosedColor);
}

void GameManager::flipAvatarObject(Element& fading, int avatarIndex) {
    const bool mirrored = avatarIndex == 2 || avatarIndex == 3;
    fading.scale = {mirrored ? -1.0f : 1.0f, 1.0f};
    if (mirrored) {
        fading.child(2)->scale.x = -1;
        fading.child(3)->scale.x = -1;
    }
}

void GameManager::TurnPlayerAvatar(int choosedColor, int Mode) {
    for (int i = 0; i < 4; ++i) {
        Element& block = *PlayerAvatars[static_cast<std::size_t>((choosedColor + i) % 4)];
        block.localPosition = baseLocations[static_cast<std::size_t>(i)];
        flipAvatarObject(block, i);
    }
    auto coinText = [&](int colour) -> Element* { return avatarPart(colour, 3).child(0); };
    if (Mode == 0) {
        for (int c = 0; c < 4; ++c)
            if (Element* t = coinText(c)) t->scale = {1, 1};
        return;
    }
    for (int i = 2; i < 4; ++i)
        if (Element* t = coinText((choosedColor + i) % 4)) t->scale = {1, 1};
    PlayerAvatars[static_cast<std::size_t>((choosedColor + 1) % 4)]->scale = {1, -1};
    PlayerAvatars[static_cast<std::size_t>((choosedColor + 2) % 4)]->scale = {-1, -1};
}

void GameManager::SetPieceDropPoints(int choosedColor) {
    for (int i = 0; i < 4; ++i)
        if (Element* base = pieceDropBase[static_cast<std::size_t>((choosedColor + i) % 4)])
            base->localPosition = pieceDropBaseLocations[static_cast<std::size_t>(i)];
}

void GameManager::ArrowAnimationNew(bool) {
    if (ArrowNew == nullptr) return;
    static constexpr Vec2 kPos[4] = {{-5, 50}, {-5, -50}, {5, -50}, {5, 50}};
    static constexpr Vec2 kScale[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const auto s = static_cast<std::size_t>(currentPlayerIndex & 3);
    ArrowNew->localPosition = kPos[s];
    ArrowNew->scale = kScale[s];
}

namespace {
bool hasTint(const Element& e) {
    return e.picture != nullptr || e.label != nullptr;
}
void setTint(Element& e, Color c) {
    if (e.picture)
        e.picture->color = c;
    else if (e.label)
        e.label->color = c;
}
platform::TweenRef fadeTint(Element& e, Color c, double duration) {
    return e.picture ? tween::pictureColor(e, c, duration) : tween::labelColor(e, c, duration);
}
}  // namespace

void GameManager::baseAndAvatarAnimations(Element& pc, bool startAnimation) {
    if (startAnimation) {
        auto s = tween::sequence();
        s.append(fadeTint(pc, {0.3f, 0.3f, 0.3f, 1.0f}, 0.6));
        s.append(fadeTint(pc, Color::white(), 1.0));
        s.setLoops(-1);
        seq = s;
    } else {
        seq.kill();
        setTint(pc, Color::white());
    }
}

void GameManager::moveablePieceJumpAnimation(Piece& movablePiece, bool startStop) {
    Element& e = movablePiece.element();
    if (startStop) {
        const float y = e.localPosition.y;
        auto s = tween::sequence();
        s.append(tween::moveLocalY(e, y + 15.0f, 0.4));
        s.append(tween::moveLocalY(e, y, 0.4));
        s.setLoops(-1);
        s.setId(Piece::kJumpId);
        JumpSq = s;
    } else {
        tween::kill(Piece::kJumpId);
        tween::moveLocalY(e, e.localPosition.y, 0.0);
    }
}

void GameManager::StopJumpAnimation() {
    for (Piece* p : moveablePiecesList)
        moveablePieceJumpAnimation(*p, false);
}

void GameManager::AllChilds(Element& tr, const Element* stoptr) {
    if (&tr == stoptr) return;
    allchildL.push_back(&tr);
    for (auto& c : tr.children())
        AllChilds(*c, stoptr);
}

void GameManager::moveablePieceAnimation(Piece& pc, bool startAnimation) {
    AllChilds(pc.element(), nullptr);
    if (startAnimation) {
        Blackout();
        return;
    }
    for (std::size_t i = 0; i < allchildL.size(); ++i)
        BlackToFadeDif(*allchildL[i], 0.6, i + 1 == allchildL.size());
    allchildL.clear();
}

void GameManager::Blackout() {
    for (std::size_t i = 0; i < allchildL.size(); ++i)
        FadeToBlackDif(*allchildL[i], 0.6, i + 1 == allchildL.size());
}

void GameManager::FlashOut() {
    for (std::size_t i = 0; i < allchildL.size(); ++i)
        BlackToFadeDif(*allchildL[i], 0.6, i + 1 == allchildL.size());
}

void GameManager::FadeToBlackDif(Element& tr, double duration, bool last) {
    if (!hasTint(tr)) return;
    lasttween = fadeTint(tr, {0.8f, 0.8f, 0.8f, 1.0f}, duration);
    if (last) lasttween.onComplete([this] { FlashOut(); });
}

void GameManager::BlackToFadeDif(Element& tr, double duration, bool last, const Element* stoptr) {
    if (&tr == stoptr || !hasTint(tr)) return;
    lasttween = fadeTint(tr, Color::white(), duration);
    if (last) lasttween.onComplete([this] { Blackout(); });
}

}  // namespace match
