#pragma once
// The match as the services, the offers and the wheel see it: the match controller and the coin
// wallet behind the interface the services own.
#include "services/MatchLink.h"

namespace match {
class GameManager;
}

namespace app {

class GameMatchLink final : public services::MatchLink {
  public:
    explicit GameMatchLink(match::GameManager& game) : game_(game) {}

    std::int32_t storedBalance() override;
    bool storeBalance(std::int64_t coins) override;
    std::int32_t shownBalance() const override;
    void setShownBalance(std::int32_t coins) override;
    void showStoredBalance() override;
    void setUpStartScreenMatch() override;

    platform::Element* dice() override;
    platform::Element* rewardedDiceButton() override;
    platform::Element* rewardedRollsBadge() override;
    bool againstComputerInPlay() const override;
    int rewardedRollsLeft() const override;
    void setRewardedRollsLeft(int rolls) override;
    void declineRewardedDice() override;
    void rollRewardedDice(int value) override;
    std::vector<int> bannedRewardedValues() override;
    void resumeHeldHandOver() override;
    platform::Routine autoRollDice() override;

    void setWheelMultiplier(float multiplier) override;
    void calculatePoints() override;
    std::int32_t earnedCoins() const override;
    void setEarnedCoins(std::int32_t coins) override;

  private:
    match::GameManager& game_;
};

}  // namespace app
