#include "app/MatchLink.h"

#include "game/CoinWallet.h"
#include "game/GameManager.h"

namespace app {

std::int32_t GameMatchLink::storedBalance() {
    return match::CoinWallet::readBalance(false);
}

bool GameMatchLink::storeBalance(std::int64_t coins) {
    return match::CoinWallet::writeBalance(coins);
}

std::int32_t GameMatchLink::shownBalance() const {
    return game_.userChip;
}

void GameMatchLink::setShownBalance(std::int32_t coins) {
    game_.userChip = coins;
}

void GameMatchLink::showStoredBalance() {
    game_.setChips();
}

void GameMatchLink::setUpStartScreenMatch() {
    game_.startGameWithAI(0);
}

platform::Element* GameMatchLink::dice() {
    return game_.Dice;
}

platform::Element* GameMatchLink::rewardedDiceButton() {
    return game_.diceAdButton;
}

platform::Element* GameMatchLink::rewardedRollsBadge() {
    return game_.rewardedCounterObject;
}

bool GameMatchLink::againstComputerInPlay() const {
    return game_.matchRunning() && !game_.GameEnd && game_.UserMode == 1;
}

int GameMatchLink::rewardedRollsLeft() const {
    return game_.rewardedCounter;
}

void GameMatchLink::setRewardedRollsLeft(int rolls) {
    game_.rewardedCounter = rolls;
}

void GameMatchLink::declineRewardedDice() {
    game_.rewardedDiceDeclined = true;
}

void GameMatchLink::rollRewardedDice(int value) {
    game_.rollRewardedDice(value);
}

std::vector<int> GameMatchLink::bannedRewardedValues() {
    game_.rewardedDiceRollLimiter();
    return game_.bannedDices;
}

void GameMatchLink::resumeHeldHandOver() {
    game_.resumeHeldHandOver();
}

platform::Routine GameMatchLink::autoRollDice() {
    return game_.AutoRollDice();
}

void GameMatchLink::setWheelMultiplier(float multiplier) {
    game_.wheelMultiplier = multiplier;
}

void GameMatchLink::calculatePoints() {
    game_.CalculatePoints();
}

std::int32_t GameMatchLink::earnedCoins() const {
    return game_.earnedCoins;
}

void GameMatchLink::setEarnedCoins(std::int32_t coins) {
    game_.earnedCoins = coins;
}

}  // namespace app
