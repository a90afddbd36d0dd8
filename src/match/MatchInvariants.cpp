#include "match/MatchInvariants.h"

#include "match/GameManager.h"

namespace match {

std::vector<std::string> checkMatchInvariants(const GameManager& gm) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    if (gm.players.size() != 4 && !gm.players.empty())
        fault("seat list holds " + std::to_string(gm.players.size()));
    for (std::size_t s = 0; s < gm.players.size(); ++s) {
        const Player& seat = *gm.players[s];
        const std::string who = "seat " + std::to_string(s);
        if (!seat.isActive && !seat.pieces.empty() && seat.PiecesInLastPoint == 0)
            fault(who + " takes no part but owns pieces");
        int inBase = 0, finished = 0;
        for (const Piece* p : seat.pieces) {
            const int i = p->currentLocationIndex;
            const std::string piece = who + " piece " + std::to_string(p->startingPositionIndex);
            if (i < 0 || i > Piece::kFinishIndex) {
                fault(piece + " index " + std::to_string(i));
                continue;
            }
            if (i <= 3 && i != p->startingPositionIndex)
                fault(piece + " in a base slot not its own");
            inBase += i <= 3;
            finished += i == Piece::kFinishIndex;
            if (p->element().parent() != p->myPath[static_cast<std::size_t>(i)])
                fault(piece + " is not on the square of index " + std::to_string(i));
        }
        if (!seat.pieces.empty() && inBase != seat.PiecesInBase)
            fault(who + " PiecesInBase " + std::to_string(seat.PiecesInBase) + " but " +
                  std::to_string(inBase));
        if (!seat.pieces.empty() && finished != seat.PiecesInLastPoint)
            fault(who + " PiecesInLastPoint " + std::to_string(seat.PiecesInLastPoint) + " but " +
                  std::to_string(finished));
    }
    // A badge belongs only on a square with three or more pieces.
    if (!gm.players.empty()) {
        for (const Path& path : gm.PathList) {
            for (const platform::Element* sq : path) {
                std::size_t pieces = 0, badges = 0;
                for (auto& c : sq->children()) {
                    if (c->tag == "piececounter")
                        ++badges;
                    else if (board::pieceOf(c.get()) != nullptr)
                        ++pieces;
                }
                if (badges > 0 && pieces < 3)
                    fault("square " + sq->name + " has a badge over " + std::to_string(pieces) +
                          " pieces");
            }
        }
    }
    return faults;
}

}  // namespace match
