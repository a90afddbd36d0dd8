#include "match/MatchInvariants.h"

#include "core/Invariants.h"
#include "match/GameManager.h"
#include "match/MatchPosition.h"

namespace match {

std::vector<std::string> checkMatchInvariants(const GameManager& gm) {
    std::vector<std::string> faults;
    if (gm.players.empty()) return faults;
    if (gm.players.size() != 4) {
        faults.push_back("seat list holds " + std::to_string(gm.players.size()));
        return faults;
    }
    core::Position position = positionOf(gm);
    for (std::size_t s = 0; s < gm.players.size(); ++s) {
        const Player& seat = *gm.players[s];
        if (!seat.isActive && !seat.pieces.empty() && seat.PiecesInLastPoint == 0)
            faults.push_back("seat " + std::to_string(s) + " takes no part but owns pieces");
        // A seat that won and left play still owns its pieces: they are checked too.
        position.seats[s].isActive = !seat.pieces.empty();
    }
    auto more = core::checkPosition(position);
    faults.insert(faults.end(), more.begin(), more.end());
    return faults;
}

}  // namespace match
