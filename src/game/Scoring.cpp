// The end of the match and its points, and the coins shown on the board.
#include <algorithm>

#include "core/Points.h"
#include "core/Rules.h"
#include "core/SetupDraws.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/CoinWallet.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"

namespace match {

void GameManager::isGameOver() {
    // The driver counted the finished piece and decided the win; this shows it.
    Player& P = currentPlayer();
    const int k = P.PiecesInLastPoint - 1;
    const bool won = position_.GameEnd;
    const int seat = currentPlayerIndex;
    tell([&](MatchObserver& o) { o.finished(seat, k); });
    if (!won) {
        GameLogic();
        return;
    }
    stats.winner = position_.winner;
    stats.endTime = platform::Engine::current().time();
    wonAfterSeconds = keptWinSeconds.value_or(std::max(0.0, stats.endTime - startingTime));
    // Listeners (the statistics, the kept match) hear of the end before a panel may clear the
    // match.
    if (onMatchEnded) onMatchEnded(stats.winner);
    const int winner = stats.winner;
    tell([winner](MatchObserver& o) { o.ended(winner); });
    MatchHost& h = matchHost();
    if (P.isAI) {
        h.showLoss(currentPlayerIndex, PlayerCount);
    } else if (UserMode == 0) {
        h.showLocalWin(currentPlayerIndex);
    } else {
        StopAllCoroutines();
        P.isActive = false;
        // The wheel, taken or refused, leads to the points.
        if (!h.offerWheelAfterWin()) CalculatePoints();
    }
}

int GameManager::calculateMovesLeft() const {
    return core::movesLeft(position_);
}

void GameManager::CalculatePoints() {
    StopAllCoroutines();
    WinStreak++;
    const int elapsed = static_cast<int>(
        wonAfterSeconds.value_or(platform::Engine::current().time() - startingTime));
    const core::WinPoints w = core::winPoints(GameMode, calculateMovesLeft(), elapsed, WinStreak);
    earnedCoins = w.total;
    matchHost().showWinPoints(
        {w.moves, "+" + std::to_string(w.modeBonus), "+" + std::to_string(w.streakBonus), w.total});
}

void GameManager::FormatCoin(std::int32_t bc_coin, Element& textToFormat) {
    Element* target = textToFormat.label ? &textToFormat : textToFormat.child(0);
    if (target == nullptr || !target->label) return;
    target->label->text = CoinWallet::formatCoinText(bc_coin, [](std::string_view key) {
        return localization::LocalizationManager::GetLocalizedText(key);
    });
}

std::vector<int> GameManager::computerSeats(int playerCount) {
    std::vector<int> seats;
    for (int s = 1; s < core::kSeats; ++s)
        if (core::seatInPlay(playerCount, s)) seats.push_back(s);
    return seats;
}

void GameManager::showComputerCoins() {
    const std::vector<int> seats = computerSeats(PlayerCount);
    for (std::size_t k = 0; k < seats.size() && k < aiCoinList.size(); ++k)
        FormatCoin(aiCoinList[k], avatarPart(colourOf(seats[k]), 3));
}

void GameManager::setChips() {
    aiCoinList.clear();
    userChip = CoinWallet::readBalance();
    FormatCoin(userChip, avatarPart(PlayerchoosedColor, 3));
    for (int s : computerSeats(PlayerCount)) {
        const std::int32_t amount =
            core::computerCoins(core::drawCoinFactor(platform::Random::stream()), userChip);
        aiCoinList.push_back(amount);
        FormatCoin(amount, avatarPart(colourOf(s), 3));
    }
}

}  // namespace match
