#pragma once
// What the services, the offers and the wheel ask of the match in play and tell it. The match
// sits above the services, so they never reach it themselves: the composition root hands them
// an implementation of this interface.
#include <cstdint>
#include <vector>

#include "engine/Element.h"
#include "engine/Routine.h"

namespace services {

class MatchLink {
  public:
    virtual ~MatchLink() = default;

    // ---- the coin balance ----
    // The stored balance, read without a second warning (the match setup warns once).
    virtual std::int32_t storedBalance() = 0;
    // Stores `coins`; false when the store holds the write back unsaved.
    virtual bool storeBalance(std::int64_t coins) = 0;
    // The balance the match shows on the human's avatar block.
    virtual std::int32_t shownBalance() const = 0;
    virtual void setShownBalance(std::int32_t coins) = 0;
    // Shows the stored balance on the avatar block.
    virtual void showStoredBalance() = 0;
    // The match against the computer that the start screen stands over.
    virtual void setUpStartScreenMatch() = 0;

    // ---- the rewarded dice and the start with a six ----
    virtual platform::Element* dice() = 0;
    virtual platform::Element* rewardedDiceButton() = 0;
    virtual platform::Element* rewardedRollsBadge() = 0;
    // A match against the computer is going on and not won.
    virtual bool againstComputerInPlay() const = 0;
    virtual int rewardedRollsLeft() const = 0;
    virtual void setRewardedRollsLeft(int rolls) = 0;
    virtual void declineRewardedDice() = 0;
    virtual void rollRewardedDice(int value) = 0;
    // The values a rewarded roll may not take now.
    virtual std::vector<int> bannedRewardedValues() = 0;
    virtual void resumeHeldHandOver() = 0;
    virtual platform::Routine autoRollDice() = 0;

    // ---- the wheel and the win ----
    virtual void setWheelMultiplier(float multiplier) = 0;
    virtual void calculatePoints() = 0;
    virtual std::int32_t earnedCoins() const = 0;
    virtual void setEarnedCoins(std::int32_t coins) = 0;
};

}  // namespace services
