#pragma once
// A match for the service managers to point at: a balance kept as a number, and a record of what
// what they set up. The offers' side (dice, rewarded rolls, the wheel) answers as if no match
// were in play.
#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "services/MatchLink.h"

namespace testing_services {

class ScriptedMatchLink final : public services::MatchLink {
  public:
    std::int32_t storedBalance() override { return stored; }
    bool storeBalance(std::int64_t coins) override {
        stored = static_cast<std::int32_t>(coins);
        return true;
    }
    std::int32_t shownBalance() const override { return shown; }
    void setShownBalance(std::int32_t coins) override { shown = coins; }
    void showStoredBalance() override { shown = stored; }
    void setUpStartScreenMatch() override { ++startScreenMatches; }

    platform::Element* dice() override { return nullptr; }
    platform::Element* rewardedDiceButton() override { return nullptr; }
    platform::Element* rewardedRollsBadge() override { return nullptr; }
    bool againstComputerInPlay() const override { return false; }
    int rewardedRollsLeft() const override { return 0; }
    void setRewardedRollsLeft(int) override {}
    void declineRewardedDice() override {}
    void rollRewardedDice(int) override {}
    std::vector<int> bannedRewardedValues() override { return {}; }
    void resumeHeldHandOver() override {}
    platform::Routine autoRollDice() override { co_return; }

    void setWheelMultiplier(float) override {}
    void calculatePoints() override {}
    std::int32_t earnedCoins() const override { return 0; }
    void setEarnedCoins(std::int32_t) override {}

    std::int32_t stored = 0;  // the balance in the store
    std::int32_t shown = 0;   // the balance on the human's avatar block
    int startScreenMatches = 0;
};

}  // namespace testing_services
