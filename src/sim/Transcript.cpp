#include "sim/Transcript.h"

#include "core/Invariants.h"
#include "core/Rules.h"

namespace app {

using nlohmann::json;

namespace {
std::string pieceId(core::Occupant o) {
    return std::to_string(core::seatOf(o)) + "." + std::to_string(core::pieceOf(o));
}

}  // namespace

std::string occupantName(core::Occupant o) {
    return core::isBadge(o) ? "badge" + std::to_string(core::seatOf(o)) : pieceId(o);
}

json transcriptHeader(int match, const SimOptions& o, std::uint64_t seed) {
    json paths = json::array();
    for (int s = 0; s < core::kSeats; ++s) {
        json ids = json::array();
        for (int i = 0; i < core::kPathLength; ++i)
            ids.push_back(core::squareName(core::squareAt(s, i)));
        paths.push_back(ids);
    }
    return json{{"match", match}, {"mode", o.mode},   {"players", o.players},
                {"seed", seed},   {"speed", o.speed}, {"paths", paths}};
}

json transcriptEnd(int match, const MatchResult& r) {
    return json{{"match", match},
                {"winner", r.winner},
                {"moves", r.moves},
                {"virtualSeconds", r.virtualSeconds}};
}

void TranscriptRecorder::begin(int match) {
    match_ = match;
    faults_.clear();
}

void TranscriptRecorder::rolled(const core::Position& p, const core::SmallList& banned,
                                int specialBefore, int rollCounterBefore) {
    startLine(p, banned, specialBefore, rollCounterBefore, false);
}

void TranscriptRecorder::rolledRewarded(const core::Position& p, int specialBefore,
                                        int rollCounterBefore) {
    startLine(p, core::rewardedBannedValues(p), specialBefore, rollCounterBefore, true);
}

void TranscriptRecorder::startLine(const core::Position& p, const core::SmallList& banned,
                                   int specialBefore, int rollCounterBefore, bool rewarded) {
    flush();
    if (out_ == nullptr) return;
    const int s = p.currentPlayerIndex;
    json bans = json::array();
    for (int i = 0; i < banned.size(); ++i)
        bans.push_back(banned[i]);
    pending_ = json{
        {"match", match_},
        {"seat", s},
        {"ai", p.current().isAI},
        {"policy",
         !p.current().isAI ? "human" : policyName(options_.seats[static_cast<std::size_t>(s)])},
        {"special", specialBefore},
        {"rollCounter", rollCounterBefore},
        {"banned", bans},
        {"roll", p.rolledDice},
        {"rewarded", rewarded}};
    json pieces = json::array();
    for (const core::SeatState& seat : p.seats) {
        json list = json::array();
        if (seat.isActive)
            for (const core::PieceState& pc : seat.pieces)
                list.push_back(pc.currentLocationIndex);
        pieces.push_back(list);
    }
    pending_["pieces"] = pieces;
    json squares = json::object();
    for (int id = 0; id < core::kSquareCount; ++id) {
        const core::Square& sq = p.square(id);
        if (sq.count == 0) continue;
        json list = json::array();
        for (int i = 0; i < sq.count; ++i)
            list.push_back(occupantName(sq[i]));
        squares[core::squareName(id)] = list;
    }
    pending_["squares"] = squares;
    pending_["moveable"] = json::array();
    pending_["scores"] = json::array();
    pending_["chosen"] = nullptr;
    pending_["captured"] = nullptr;
}

void TranscriptRecorder::chose(const core::Position&, const core::SmallList& candidates,
                               const float* scores, int chosen) {
    if (pending_.is_null()) return;
    json ids = json::array(), values = json::array();
    for (int i = 0; i < candidates.size(); ++i) {
        ids.push_back(candidates[i]);
        if (scores != nullptr) values.push_back(scores[i]);
    }
    pending_["moveable"] = ids;
    pending_["scores"] = values;
    pending_["chosen"] = chosen >= 0 ? json(chosen) : json(nullptr);
}

void TranscriptRecorder::captured(const core::Position&, core::Occupant target) {
    if (!pending_.is_null()) pending_["captured"] = pieceId(target);
}

void TranscriptRecorder::undone(const core::Position&, int piece) {
    if (pending_.is_null()) return;
    pending_["undone"].push_back(piece);
    // The capture and the choice are those of the move that stands.
    pending_["chosen"] = nullptr;
    pending_["captured"] = nullptr;
}

void TranscriptRecorder::handedOver(const core::Position& p) {
    if (!checks_ || !options_.check) return;
    for (auto& f : core::checkPosition(p))
        faults_.push_back("match " + std::to_string(match_) + ": " + f);
}

void TranscriptRecorder::flush() {
    if (out_ != nullptr && !pending_.is_null()) *out_ << pending_.dump() << '\n';
    pending_ = nullptr;
}

}  // namespace app
