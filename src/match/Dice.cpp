// The dice: the limiter that bans values landing on crowded squares, the draw, rewarded rolls and
// the dice animation that hands over to the choosing step.
#include <algorithm>

#include "match/GameManager.h"
#include "platform/Random.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace match {
namespace {
void ban(std::vector<int>& banned, int v) {
    if (std::find(banned.begin(), banned.end(), v) == banned.end()) banned.push_back(v);
}

void playDiceSound() {
    using ui::AudioManager;
    switch (ui::UIManager::speedIndex()) {
        case 0:
            AudioManager::play(&AudioManager::diceRoll);
            break;
        case 1:
            AudioManager::play(&AudioManager::fastDice);
            break;
        default:
            AudioManager::play(&AudioManager::fasterDice);
            break;
    }
}

// Values that would bring a piece of `seat` on the loop onto a crowded square.
void banCrowded(const Player& seat, std::vector<int>& banned, bool spareSafeSquares) {
    for (const Piece* p : seat.pieces) {
        const int c = p->currentLocationIndex;
        if (c < 4 || c > 54) continue;
        for (int v = 1; v <= 6; ++v) {
            const int t = c + v;
            if (t > 54) break;
            if (spareSafeSquares && seat.isJoker(t)) continue;
            if (p->myPath[static_cast<std::size_t>(t)]->childCount() >= 2) ban(banned, v);
        }
    }
}
}  // namespace

void GameManager::PlayerDiceRollLimiter() {
    bannedDices.clear();
    banCrowded(currentPlayer(), bannedDices, false);
    if (specialDiceCounter == 2) {
        if (GameMode == 1) ban(bannedDices, 1);
        ban(bannedDices, 6);
    }
}

void GameManager::rewardedDiceRollLimiter() {
    bannedDices.clear();
    banCrowded(currentPlayer(), bannedDices, true);
}

void GameManager::DiceAnimation() {
    if (GameEnd || !matchRunning()) return;
    const int specialBefore = specialDiceCounter;
    const int rollCounterBefore = currentPlayer().rollCounter;
    PlayerDiceRollLimiter();
    playDiceSound();
    ArrowAnimationNew();
    diceTimeScale_ = diceTimes[static_cast<std::size_t>(gameSpeed())];
    int v;
    if (bannedDices.size() >= 6) {
        v = platform::Random::Range(1, 7);
        if (specialDiceCounter == 2) {
            v = platform::Random::Range(1, 6);
            specialDiceCounter = 0;
        }
    } else {
        do {
            v = platform::Random::Range(1, 7);
        } while (std::find(bannedDices.begin(), bannedDices.end(), v) != bannedDices.end());
    }
    rolledDice = v;
    Player& seat = currentPlayer();
    if (seat.rollCounter == 3) {
        rolledDice = 6;
        seat.rollCounter = 0;
    }
    ++stats.rolls;
    if (observer != nullptr) observer->rolled(false, specialBefore, rollCounterBefore);
    showRoll(rolledDice);
}

// Shows a given value instead of drawing one. The glow and buttons of the seat's pieces are
// switched off first, because the earlier choice no longer applies. The animation keeps the speed
// of the last ordinary roll.
void GameManager::rollDiceWithThisNumber(int dice) {
    if (GameEnd || !matchRunning()) return;
    for (Piece* p : currentPlayer().pieces) {
        moveablePieceAnimation(*p, false);
        if (auto& b = p->element().button) b->enabled = false;
    }
    playDiceSound();
    ArrowAnimationNew();
    const int specialBefore = specialDiceCounter;
    // Clamping keeps the later table lookup in range: 0 becomes 1 and 9 becomes 6.
    rolledDice = std::clamp(dice, 1, 6);
    ++stats.rolls;
    if (observer != nullptr) observer->rolled(true, specialBefore, currentPlayer().rollCounter);
    showRoll(rolledDice);
}

void GameManager::showRoll(int value) {
    if (Dice == nullptr || !Dice->skeleton) return;
    auto& sk = *Dice->skeleton;
    // Values count from 1 and the table from 0, so a 6 uses entry 5.
    sk.setData(&skeletonDatas[static_cast<std::size_t>(value - 1)]);
    sk.initialize();
    sk.clearTracks();
    sk.setToSetupPose();
    // The dice are locked before the animation starts, so a press cannot begin a second roll
    // during the first.
    setDicePress(false);
    Dice->setActive(true);
    const std::uint64_t track = sk.play(0, "animation", diceTimeScale_);
    StartCoroutine(WaitForSpine(track));
}

// Waits for the track showRoll started, then hands the roll to the seat on turn. GameEnd and isAI
// are read after the wait, so a change made during the animation counts.
platform::Routine GameManager::WaitForSpine(std::uint64_t track) {
    co_await platform::WaitAnimation{track};
    isDiceRolled = true;
    if (GameEnd) co_return;
    if (currentPlayer().isAI)
        StartCoroutine(aiRoll());
    else
        StartCoroutine(playerMakeMove());
}

// Plays an element's animation from its setup pose at normal speed; it draws no value and nothing
// waits for its end.
void GameManager::dicea(Element& obj) {
    if (!obj.skeleton) return;
    obj.setActive(true);
    obj.skeleton->setToSetupPose();
    obj.skeleton->play(0, "animation", 1.0);
}

}  // namespace match
