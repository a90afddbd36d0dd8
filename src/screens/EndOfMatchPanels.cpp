// The end-of-match panels: the win panel with its coin tally, the local win panel and the lose
// panel with its name bars, their opening animation and the slide back to the start screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/Piece.h"
#include "game/Player.h"
#include "game/CoinWallet.h"
#include "game/GameManager.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "screens/AudioManager.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"

namespace ui {

using detail::hide;
using detail::show;
using platform::Element;

namespace {

constexpr platform::Color kRestingBackdrop{0.0f, 0.0f, 0.0f, 0.56f};
constexpr platform::Color kClearBackdrop{0.0f, 0.0f, 0.0f, 0.0f};
constexpr double kSlideSeconds = 0.5;
constexpr float kBarPitch = 130.0f;  // name bars of the lose panel, from the top line down

void setBackdrop(Element* panel, platform::Color colour) {
    if (panel != nullptr && panel->picture) panel->picture->color = colour;
}

// Out of sight and out of reach: the match is over.
void parkDice(match::GameManager& gm) {
    if (gm.Dice == nullptr) return;
    if (gm.Dice->button) gm.Dice->button->enabled = false;
    gm.Dice->setWorldPosition({-7000, -7000});
}

// The finished board stays behind the end panel, still: the hops, flashes and pulses that
// clearing the match would stop stop now (they would keep the engine busy under the panel).
void stillBoard(match::GameManager& gm) {
    for (board::Player* seat : gm.players)
        for (board::Piece* p : seat->pieces) {
            gm.moveablePieceAnimation(*p, false);
            gm.moveablePieceJumpAnimation(*p, false);
        }
    if (gm.matchRunning()) {
        const auto colour = static_cast<std::size_t>(gm.colourOf(gm.currentPlayerIndex));
        if (gm.PlayerAvatars[colour] != nullptr)
            gm.baseAndAvatarAnimations(*gm.PlayerAvatars[colour], false);
    }
}

std::int32_t saturatedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

float UIManager::slideWidth() const {
    return Canvas != nullptr ? Canvas->size.x * Canvas->scale.x : 1080.0f;
}

platform::SequenceRef UIManager::openWithPop(Element& panel) {
    Element* box = panel.child(0);
    if (box != nullptr) box->scale = {0, 0};
    panel.setActive(true);
    platform::SequenceRef seq = platform::tween::sequence();
    if (box != nullptr) {
        seq.append(platform::tween::scale(*box, {1, 1}, 0.3));
        seq.append(platform::tween::punchScale(*box, {0.4f, 0.4f}, 1.1, 1, 1.0f));
    }
    seq.setEase(platform::Ease::InOutQuad);
    return seq;
}

// The panel leaves to the right while the start screen comes in from the left. Positions are
// world x on the canvas, whose origin is its centre: "off to the right" is W + w from the
// screen's left edge, "off to the left" -w - W, the centre W / 2.
void UIManager::slideAwayToStart(Element& mover, Element& panel, float moverWidth,
                                 bool withNameBars) {
    if (closingSlide_.active()) return;  // one close at a time; a second press changes nothing
    const float W = slideWidth();
    const float left = -W / 2;  // the screen's left edge
    Element* startContent = StartGame != nullptr ? StartGame->child(0) : nullptr;
    const platform::Vec2 rest = &mover == LosePanel ? losePanelRest_ : platform::Vec2{0, 0};
    Element* moving = &mover;
    Element* closing = &panel;
    closingSlide_ =
        platform::tween::moveX(mover, left + W + moverWidth, kSlideSeconds)
            .setEase(platform::Ease::InOutQuad)
            .onStart([this, closing, startContent, left, W] {
                setBackdrop(closing, kClearBackdrop);
                setBackdrop(StartGame, kClearBackdrop);
                if (startContent != nullptr)
                    startContent->setWorldPosition(
                        {left - startContent->size.x - W, startContent->worldPosition().y});
                AudioManager::play(&AudioManager::swipePanel);
            })
            .onComplete([this, moving, closing, startContent, left, W, rest, withNameBars] {
                if (startContent != nullptr)
                    platform::tween::moveX(*startContent, left + W * 0.5f, kSlideSeconds)
                        .setEase(platform::Ease::InOutQuad)
                        .onComplete([this] { setBackdrop(StartGame, kRestingBackdrop); });
                hide(closing);
                if (closing == WinAIPanel) hide(doubleCoinsButton);
                DestroyClones();
                if (withNameBars) DestroyClonePanelObjects();
                show(StartGame);
                moving->localPosition = rest;
                setBackdrop(closing, kRestingBackdrop);
            });
}

// ---- win panel ----

void UIManager::WinPanelTween() {
    closeRewardedDiceOffer();
    if (WinAIPanel == nullptr) return;
    // Nothing on the panel takes a press until the tally has stored the balance.
    if (winContinueButton != nullptr && winContinueButton->button)
        winContinueButton->button->interactable = false;
    // The dice leaves the board at once rather than show under the panel while it opens.
    if (auto* gm = match::GameManager::instance) {
        parkDice(*gm);
        stillBoard(*gm);
    }
    fitWinPanel(false);
    openWithPop(*WinAIPanel).onComplete([this] { OpenWinPanelAction(); });
}

void UIManager::OpenWinPanelAction() {
    AudioManager::play(&AudioManager::winSound);
    auto* gm = match::GameManager::instance;
    if (gm == nullptr) return;
    parkDice(*gm);
    const auto colour = static_cast<std::size_t>(gm->colourOf(gm->currentPlayerIndex));
    if (gm->pieceDropBase[colour] != nullptr)
        gm->baseAndAvatarAnimations(*gm->pieceDropBase[colour], false);
    if (gm->PlayerAvatars[colour] != nullptr)
        gm->baseAndAvatarAnimations(*gm->PlayerAvatars[colour], false);
    coinsDoubled = false;
    // Decided afresh on every win panel: offline, with no video, or once the wheel multiplied
    // this win, there is nothing to double.
    const bool offerDouble =
        platform::App::internetReachable() && rewardedVideoReady() && !wheelSpunThisMatch();
    if (doubleCoinsButton != nullptr) doubleCoinsButton->setActive(offerDouble);
    fitWinPanel(offerDouble);

    if (gm->wheelMultiplier != 1.0f) {
        const double product = std::trunc(static_cast<double>(gm->wheelMultiplier) *
                                          static_cast<double>(gm->earnedCoins));
        const auto coins = static_cast<std::int32_t>(
            std::clamp(product, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max())));
        if (multiplier != nullptr) {
            detail::setText(multiplier, platform::formatFloat(gm->wheelMultiplier));
            auto seq = platform::tween::sequence();
            seq.append(platform::tween::labelFade(*multiplier, 1.0f, 0.5));
            seq.join(platform::tween::moveY(*multiplier, multiplier->worldPosition().y - 15, 0.5));
            if (WinAITotal != nullptr)
                seq.append(platform::tween::text(*WinAITotal, std::to_string(coins), 0.5, true));
        }
        gm->earnedCoins = coins;
    }
    const std::int32_t balance = saturatedSum(gm->userChip, gm->earnedCoins);
    match::CoinWallet::writeBalance(balance);
    if (auto* keeper = ResumeManager::instance) keeper->matchEnded();
    if (auto* record = StatisticsManager::instance) record->coinsWon(gm->earnedCoins);
    reportScore(balance);
    // The finished match stays on the board behind the panel; leaving the panel clears it.
    if (winContinueButton != nullptr && winContinueButton->button)
        winContinueButton->button->interactable = true;
}

void UIManager::youWinReport() {
    if (WinAIPanel == nullptr || WinAIPanel->child(0) == nullptr) return;
    if (multiplier != nullptr) {
        platform::tween::killTarget(*multiplier);  // the roll of the coins is only for show
        detail::setText(multiplier, "");
        multiplier->localPosition = multiplierPos;
        if (multiplier->label) multiplier->label->color.a = 0.0f;
    }
    if (auto* gm = match::GameManager::instance) gm->wheelMultiplier = 1;
    detail::setText(WinAITotal, "");
    Element& box = *WinAIPanel->child(0);
    slideAwayToStart(box, *WinAIPanel, box.size.x, false);
}

// Without the double-coins button the panel closes up over its place: what lies above it
// moves down by half its row, the continue button up by half, the box is a row shorter.
void UIManager::fitWinPanel(bool withDouble) {
    if (WinAIPanel == nullptr || WinAIPanel->child(0) == nullptr) return;
    Element& box = *WinAIPanel->child(0);
    if (winRest_.empty()) {
        winRestHeight_ = box.size.y;
        for (const auto& c : box.children())
            winRest_.push_back(c->localPosition.y);
    }
    constexpr float kDoubleRow = 200.0f;
    const float half = withDouble ? 0.0f : kDoubleRow / 2;
    box.size.y = winRestHeight_ - 2 * half;
    for (std::size_t i = 0; i < box.childCount() && i < winRest_.size(); ++i) {
        Element& c = *box.child(i);
        c.localPosition.y = winRest_[i] + (&c == winContinueButton ? half : -half);
    }
}

// ---- local win panel ----

void UIManager::openpaneldotween() {
    if (localWinPanel == nullptr) return;
    openWithPop(*localWinPanel);
    AudioManager::play(&AudioManager::winSound);
}

void UIManager::showLocalWin(int playerIndex) {
    if (platform::App::internetReachable()) showInterstitialAd();
    openpaneldotween();
    auto* gm = match::GameManager::instance;
    if (gm == nullptr) return;
    const std::array<Element*, 4> seatLabels = {gm->p1, gm->p2, gm->p3, gm->p4};
    if (playerIndex >= 0 && playerIndex <= 3)
        detail::setText(winLocalNameText,
                        detail::textOf(seatLabels[static_cast<std::size_t>(playerIndex)]));
    parkDice(*gm);  // the finished board stays behind the panel until it is closed
    stillBoard(*gm);
}

void UIManager::LocalWinPanelCloseButtonAction() {
    if (localWinPanel == nullptr || localWinPanel->child(0) == nullptr) return;
    Element& box = *localWinPanel->child(0);
    slideAwayToStart(box, *localWinPanel, box.size.x, false);
}

// ---- lose panel ----

void UIManager::showLosePanel(int playerIndex, int playerCount) {
    if (platform::App::internetReachable()) showInterstitialAd();
    auto* gm = match::GameManager::instance;
    if (gm != nullptr) gm->WinStreak = 0;
    if (LosePanel == nullptr || LosePanel->childCount() < 3 || loseBar == nullptr) {
        if (gm != nullptr) gm->ClearGame();
        return;
    }
    Element& header = *LosePanel->child(0);
    const float headerBottom = header.localPosition.y - header.size.y / 2;
    if (gm != nullptr) {
        parkDice(*gm);
        stillBoard(*gm);
    }
    AudioManager::play(&AudioManager::loseSound);

    // Bars of a lose panel that was never closed with try again would pile up.
    if (!insObj.empty()) DestroyClonePanelObjects();
    Element& middle = *LosePanel->child(1);
    bool laidOut = true;
    if (playerCount == 2) {
        show(LosePanelWinnerText);
        show(loseBar);
        middle.size.y = midPanelHeight;
    } else if (playerCount == 3 || playerCount == 4) {
        for (int i = 0; i < playerCount; ++i) {
            Element& bar = platform::instantiate(*loseBar, middle);
            bar.tag = "instantiatedbar";
            bar.setActive(false);
            bar.scale = {1, 1};
            insObj.push_back(&bar);
        }
        hide(loseBar);
        middle.size.y = midPanelHeight * (playerCount == 3 ? 1.3f : 1.6f);
    } else {
        laidOut = false;
    }
    if (laidOut) {
        middle.localPosition.y = headerBottom - middle.size.y / 2;
        if (Element* topLine = middle.child(0)) topLine->localPosition.y = middle.size.y / 2;
        LosePanel->child(2)->localPosition.y = middle.localPosition.y - middle.size.y / 2;
        if (gm != nullptr) layoutLoseNames(playerIndex, playerCount);
    }
    show(LosePanel);
    // The finished match stays on the board behind the panel; try again clears it.
}

void UIManager::layoutLoseNames(int playerIndex, int playerCount) {
    auto& gm = *match::GameManager::instance;
    Element* topLine = LosePanel->child(1)->child(0);
    const float top = topLine != nullptr ? topLine->localPosition.y : 0.0f;
    auto nameOf = [](Element* bar) { return bar != nullptr ? bar->child(0) : nullptr; };
    if (playerCount == 2) {
        // The computer seat of a two-player game is seat 2.
        Element* winner = playerIndex == 0 ? gm.p1 : gm.p3;
        Element* loser = playerIndex == 0 ? gm.p3 : gm.p1;
        loseBar->localPosition.y = top - kBarPitch;
        detail::setText(LosePanelWinnerText, detail::textOf(winner));
        detail::setText(nameOf(loseBar), detail::textOf(loser));
        return;
    }
    std::size_t position = 0, k = 0;
    for (int s = 0; s < static_cast<int>(gm.players.size()); ++s) {
        if (!gm.players[static_cast<std::size_t>(s)]->isActive) continue;
        Element* label = position < gm.labels.size() ? gm.labels[position] : nullptr;
        ++position;
        if (s == playerIndex) {
            detail::setText(LosePanelWinnerText, detail::textOf(label));
        } else if (k < insObj.size()) {
            Element* bar = insObj[k];
            bar->localPosition.y = top - kBarPitch - kBarPitch * static_cast<float>(k);
            detail::setText(nameOf(bar), detail::textOf(label));
            show(bar);
            ++k;
        }
    }
}

void UIManager::LosePanelTryAgainButtonAction() {
    if (LosePanel == nullptr || LosePanel->child(0) == nullptr) return;
    slideAwayToStart(*LosePanel, *LosePanel, LosePanel->child(0)->size.x, true);
}

}  // namespace ui
