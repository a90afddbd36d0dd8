// The end of the match and its points, and the coins shown on the board.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ComputerMatch.h"
#include "core/Rules.h"
#include "localization/LocalizationManager.h"
#include "match/CoinWallet.h"
#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "services/AdManager.h"
#include "ui/AudioManager.h"
#include "ui/ResumeManager.h"
#include "ui/StatisticsManager.h"
#include "ui/UIManager.h"

namespace match {

void GameManager::isGameOver() {
    // The driver counted the finished piece and decided the win; this shows it.
    Player& P = currentPlayer();
    const int k = P.PiecesInLastPoint - 1;
    const bool won = position_.GameEnd;
    using ui::AudioManager;
    static constexpr std::unique_ptr<platform::AudioSource> AudioManager::*kFinishSounds[4] = {
        &AudioManager::firstPieceInFinish, &AudioManager::secondPieceInFinish,
        &AudioManager::thirdPieceInFinish, &AudioManager::lastPieceInFinish};
    AudioManager::play(kFinishSounds[std::clamp(k, 0, 3)]);
    if (!won) {
        GameLogic();
        return;
    }
    stats.winner = position_.winner;
    stats.endTime = platform::Engine::current().time();
    // Watchers hear of the end before a panel may clear the match.
    if (onMatchEnded) onMatchEnded(stats.winner);
    if (observer != nullptr) observer->ended(stats.winner);
    if (auto* record = ui::StatisticsManager::instance) record->matchEnded(!P.isAI);
    // A win against the computer stays kept until the win panel has stored its coins: a run
    // that ends before then replays the winning hand-over instead of losing the coins.
    const bool coinsToCome = !P.isAI && UserMode == 1;
    if (auto* keeper = ui::ResumeManager::instance; keeper != nullptr && !coinsToCome)
        keeper->matchEnded();
    auto* ui = ui::UIManager::instance;
    if (P.isAI) {
        if (ui != nullptr) ui->showLosePanel(currentPlayerIndex, PlayerCount);
    } else if (UserMode == 0) {
        if (ui != nullptr) ui->showLocalWin(currentPlayerIndex);
    } else {
        StopAllCoroutines();
        P.isActive = false;
        auto* ads = services::AdManager::instance;
        const bool online = platform::App::internetReachable();
        if (ads != nullptr && online) ads->ShowInterstitial();
        if (ui != nullptr && ads != nullptr && online && ads->hasRewardedVideoObject() &&
            ads->isRewardedVideoReady())
            ui->openSpinPanel();  // the wheel, taken or refused, leads to the points
        else
            CalculatePoints();
    }
}

// Each active seat brings 57 as a whole, less the location index of its pieces from 4 upwards. One
// active seat with pieces at 0, 2, 10 and 30 gives 57 - 40 = 17. Far advanced pieces can take the
// result below zero.
int GameManager::calculateMovesLeft() const {
    int n = 0, sum = 0;
    for (const Player* p : players) {
        if (!p->isActive) continue;
        ++n;
        for (const Piece* pc : p->pieces)
            if (pc->currentLocationIndex >= 4) sum += pc->currentLocationIndex;
    }
    return 57 * n - sum;
}

void GameManager::CalculatePoints() {
    StopAllCoroutines();
    // Raised before the bonus is chosen, so a streak that stood at 1 already reads 2 and earns
    // 200.
    WinStreak++;
    const int elapsed = static_cast<int>(platform::Engine::current().time() - startingTime);
    // Whole minutes cost 20 points each, up to 400: 150 s is 2 minutes, so -40, and the floor is
    // reached at 20 minutes.
    const int t = std::max(-400, -20 * (elapsed / 60));
    const int a = calculateMovesLeft() + t;
    auto* ui = ui::UIManager::instance;
    auto show = [&](Element* label, const std::string& text) {
        if (label != nullptr && label->label) label->label->text = text;
    };
    int total;
    std::string modeBonus;
    // The sums hold a fixed 400 plus the mode bonus, so the labels below add up: with 17 moves
    // left and -40 for time, a is -23, and mode 1 gives 627, shown as +377 and +250.
    if (GameMode == 2)
        total = a + 900, modeBonus = "+500";
    else if (GameMode == 1)
        total = a + 650, modeBonus = "+250";
    else
        total = a + 500, modeBonus = "+100";
    std::string streak = "+0";
    if (WinStreak >= 2 && WinStreak <= 10) {
        total += 100 * WinStreak;
        streak = "+" + std::to_string(100 * WinStreak);
    } else if (WinStreak > 10) {
        total += 1100;
        streak = "+1100";
    }
    earnedCoins = total;
    if (ui != nullptr) {
        show(ui->WinAIMoveCount, "+" + std::to_string(a + 400));
        show(ui->WinAIGameMode, modeBonus);
        show(ui->WinAIStreak, streak);
        show(ui->WinAITotal, "+" + std::to_string(total));
        ui->WinPanelTween();
    }
}

void GameManager::FormatCoin(std::int32_t bc_coin, Element& textToFormat) {
    Element* target = textToFormat.label ? &textToFormat : textToFormat.child(0);
    if (target == nullptr || !target->label) return;
    target->label->text = CoinWallet::formatCoinText(bc_coin, [](std::string_view key) {
        return localization::LocalizationManager::GetLocalizedText(key);
    });
}

std::vector<int> GameManager::computerSeats(int playerCount) {
    return playerCount == 4   ? std::vector<int>{1, 2, 3}
           : playerCount == 3 ? std::vector<int>{2, 3}
                              : std::vector<int>{2};
}

void GameManager::showComputerCoins() {
    const std::vector<int> seats = computerSeats(PlayerCount);
    // Balance k belongs to the k-th computer seat because setChips() fills the list in this same
    // order; a shorter list leaves the later seats untouched.
    for (std::size_t k = 0; k < seats.size() && k < aiCoinList.size(); ++k)
        FormatCoin(aiCoinList[k], avatarPart(colourOf(seats[k]), 3));
}

void GameManager::setChips() {
    aiCoinList.clear();
    userChip = CoinWallet::readBalance();
    FormatCoin(userChip, avatarPart(PlayerchoosedColor, 3));
    for (int s : computerSeats(PlayerCount)) {
        // With a balance of 1010 and a factor of 15 the seat shows 757: 757.5 with the fraction
        // cut off.
        const int r = core::drawCoinFactor(platform::Random::stream());
        // Up to 125 % of a balance near the 32-bit limit does not fit: show the limit instead.
        const double shown =
            std::clamp(std::trunc(r * 0.05 * static_cast<double>(userChip)),
                       static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max()));
        // The cast comes after the clamp because converting an out-of-range double to an integer
        // is undefined.
        const auto amount = static_cast<std::int32_t>(shown);
        aiCoinList.push_back(amount);
        FormatCoin(amount, avatarPart(colourOf(s), 3));
    }
}

}  // namespace match
