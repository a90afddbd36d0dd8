// The dice: the limiter that bans values landing on crowded squares, the draw, rewarded rolls and
// the dice animation that hands over to the choosing step.
#include <algorithm>

#include "core/Rules.h"
#include "game/GameManager.h"

namespace match {
namespace {
void listBans(std::vector<int>& out, const core::SmallList& banned) {
    out.clear();
    for (int i = 0; i < banned.size(); ++i)
        out.push_back(banned[i]);
}
}  // namespace

void GameManager::PlayerDiceRollLimiter() {
    listBans(bannedDices, core::bannedValues(position_));
}

void GameManager::rewardedDiceRollLimiter() {
    listBans(bannedDices, core::rewardedBannedValues(position_));
}

void GameManager::DiceAnimation() {
    if (GameEnd || !matchRunning()) return;
    const int specialBefore = specialDiceCounter;
    const int rollCounterBefore = currentPlayer().rollCounter;
    prepareDriver();
    ArrowAnimationNew();
    diceTimeScale_ = diceTimes[core::speedSlot(gameSpeed())];
    driver_.roll();
    listBans(bannedDices, driver_.banned());
    ++stats.rolls;
    tell([&](MatchObserver& o) { o.rolled(false, specialBefore, rollCounterBefore); });
    showRoll(rolledDice);
}

void GameManager::rollDiceWithThisNumber(int dice) {
    if (GameEnd || !matchRunning()) return;
    for (Piece* p : currentPlayer().pieces) {
        moveablePieceAnimation(*p, false);
        if (auto& b = p->element().button) b->enabled = false;
    }
    ArrowAnimationNew();
    const int specialBefore = specialDiceCounter;
    prepareDriver();
    driver_.rollRewarded(dice);
    ++stats.rolls;
    const int rollCounter = currentPlayer().rollCounter;
    tell([&](MatchObserver& o) { o.rolled(true, specialBefore, rollCounter); });
    showRoll(rolledDice);
}

void GameManager::showRoll(int value) {
    if (Dice == nullptr || !Dice->skeleton) return;
    auto& sk = *Dice->skeleton;
    sk.setData(&skeletonDatas[static_cast<std::size_t>(value - 1)]);
    sk.initialize();
    sk.clearTracks();
    sk.setToSetupPose();
    setDicePress(false);
    Dice->setActive(true);
    const std::uint64_t track = sk.play(0, "animation", diceTimeScale_);
    StartCoroutine(WaitForSpine(track));
}

platform::Routine GameManager::WaitForSpine(std::uint64_t track) {
    co_await platform::WaitAnimation{track};
    isDiceRolled = true;
    if (GameEnd) co_return;
    if (currentPlayer().isAI)
        StartCoroutine(aiRoll());
    else
        StartCoroutine(playerMakeMove());
}

void GameManager::dicea(Element& obj) {
    if (!obj.skeleton) return;
    obj.setActive(true);
    obj.skeleton->setToSetupPose();
    obj.skeleton->play(0, "animation", 1.0);
}

}  // namespace match
