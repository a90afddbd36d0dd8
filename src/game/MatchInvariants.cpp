#include "game/MatchInvariants.h"

#include "core/Invariants.h"
#include "game/GameManager.h"
#include "game/MatchPosition.h"

namespace match {
namespace {
std::string occupantsText(const core::Square& sq) {
    std::string text = "[";
    for (int i = 0; i < sq.count; ++i) {
        if (i > 0) text += ' ';
        text += core::isBadge(sq[i]) ? "badge" + std::to_string(core::seatOf(sq[i]))
                                     : std::to_string(core::seatOf(sq[i])) + "." +
                                           std::to_string(core::pieceOf(sq[i]));
    }
    return text + "]";
}
}  // namespace

std::vector<std::string> checkMatchInvariants(const GameManager& gm) {
    std::vector<std::string> faults;
    if (gm.players.empty()) return faults;
    if (gm.players.size() != 4) {
        faults.push_back("seat list holds " + std::to_string(gm.players.size()));
        return faults;
    }
    // The scene is the position's view: read back, it must show the very same position.
    const core::Position shown = positionOf(gm);
    for (int id = 0; id < core::kSquareCount; ++id)
        if (!(shown.square(id) == gm.position().square(id)))
            faults.push_back("square " + core::squareName(id) + " shows " +
                             occupantsText(shown.square(id)) + " but the match holds " +
                             occupantsText(gm.position().square(id)));
    if (!(shown == gm.position())) {
        if (faults.empty()) faults.push_back("the scene's counters differ from the match's");
    }
    core::Position position = gm.position();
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
