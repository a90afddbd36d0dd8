#include "game/MatchPosition.h"

#include "game/GameManager.h"
#include "game/ScenePosition.h"

namespace match {

core::Position positionOf(const GameManager& gm) {
    core::Position p;
    p.GameMode = static_cast<std::int8_t>(gm.GameMode);
    // The seat count is the match's own: the menus may name the next match's already.
    p.PlayerCount = gm.position().PlayerCount;
    p.currentPlayerIndex = static_cast<std::int8_t>(gm.currentPlayerIndex & 3);
    p.rolledDice = static_cast<std::int8_t>(gm.rolledDice);
    p.specialDiceCounter = static_cast<std::int8_t>(gm.specialDiceCounter);
    p.GameEnd = gm.GameEnd;
    p.winner = static_cast<std::int8_t>(gm.stats.winner);
    const std::size_t seats = std::min<std::size_t>(gm.players.size(), core::kSeats);
    bool readAny = false;
    for (std::size_t s = 0; s < seats; ++s) {
        const Player& player = *gm.players[s];
        core::SeatState& seat = p.seats[s];
        seat.isActive = player.isActive;
        seat.isAI = player.isAI;
        seat.extraMove = player.extraMove;
        seat.playerCanMove = player.playerCanMove;
        seat.PiecesInBase = static_cast<std::int8_t>(player.PiecesInBase);
        seat.PiecesInLastPoint = static_cast<std::int8_t>(player.PiecesInLastPoint);
        seat.rollCounter = static_cast<std::int8_t>(player.rollCounter);
        seat.undoCounter = static_cast<std::int8_t>(player.undoCounter);
        for (const Piece* pc : player.pieces)
            seat.pieces[static_cast<std::size_t>(pc->startingPositionIndex & 3)] =
                board::stateOf(*pc);
        if (s < gm.PathList.size()) {
            board::readPath(p, static_cast<int>(s), gm.PathList[s]);
            readAny = true;
        }
    }
    if (readAny) p.recount();
    return p;
}

}  // namespace match
