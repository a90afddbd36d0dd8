#include "game/SavedMatch.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Invariants.h"
#include "core/MatchSetup.h"
#include "engine/Utf8.h"

namespace match {

namespace {

using Json = nlohmann::json;

// Anything a text holds that no match could: the whole text reads as none.
struct Unreadable {};

const Json& member(const Json& j, const char* name) {
    if (!j.is_object()) throw Unreadable{};
    const auto it = j.find(name);
    if (it == j.end()) throw Unreadable{};
    return *it;
}

std::int64_t integer(const Json& j, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer()) throw Unreadable{};
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) throw Unreadable{};
    return v;
}

int integer(const Json& j, const char* name, int lo, int hi) {
    return static_cast<int>(integer(member(j, name), lo, hi));
}

bool flag(const Json& j, const char* name) {
    const Json& v = member(j, name);
    if (!v.is_boolean()) throw Unreadable{};
    return v.get<bool>();
}

// A time played: finite, not negative, and less than any match lasts.
double seconds(const Json& j) {
    if (!j.is_number()) throw Unreadable{};
    const auto v = j.get<double>();
    if (!std::isfinite(v) || v < 0 || v > 1e9) throw Unreadable{};
    return v;
}

// Names and picture names: short, one line, valid text.
std::string shortText(const Json& j) {
    if (!j.is_string()) throw Unreadable{};
    auto s = j.get<std::string>();
    if (s.size() > 128 || platform::typedLine(s, 64) != s) throw Unreadable{};
    return s;
}

const Json& array(const Json& j, const char* name, std::size_t size) {
    const Json& v = member(j, name);
    if (!v.is_array() || v.size() != size) throw Unreadable{};
    return v;
}

Json writePiece(const core::PieceState& p) {
    return {p.currentLocationIndex,
            p.startingPositionIndex,
            p.pieceInJokerIndex,
            p.canGoJokerIndex,
            p.isTargetBefore,
            p.isTargetAfter,
            p.isMoved,
            p.moveablePieceWeight};
}

core::PieceState readPiece(const Json& j) {
    if (!j.is_array() || j.size() != 8) throw Unreadable{};
    auto boolean = [&](std::size_t i) {
        if (!j[i].is_boolean()) throw Unreadable{};
        return j[i].get<bool>();
    };
    core::PieceState p;
    p.currentLocationIndex = static_cast<std::int8_t>(integer(j[0], 0, core::kFinishIndex));
    p.startingPositionIndex = static_cast<std::int8_t>(integer(j[1], 0, 3));
    p.pieceInJokerIndex = boolean(2);
    p.canGoJokerIndex = boolean(3);
    p.isTargetBefore = boolean(4);
    p.isTargetAfter = boolean(5);
    p.isMoved = boolean(6);
    p.moveablePieceWeight = static_cast<std::int8_t>(integer(j[7], -128, 127));
    return p;
}

Json writeSeat(const core::SeatState& s) {
    Json pieces = Json::array();
    for (const auto& p : s.pieces)
        pieces.push_back(writePiece(p));
    return {{"active", s.isActive},
            {"ai", s.isAI},
            {"extraMove", s.extraMove},
            {"canMove", s.playerCanMove},
            {"inBase", s.PiecesInBase},
            {"finished", s.PiecesInLastPoint},
            {"rollCounter", s.rollCounter},
            {"undos", s.undoCounter},
            {"pieces", pieces}};
}

core::SeatState readSeat(const Json& j) {
    core::SeatState s;
    s.isActive = flag(j, "active");
    s.isAI = flag(j, "ai");
    s.extraMove = flag(j, "extraMove");
    s.playerCanMove = flag(j, "canMove");
    s.PiecesInBase = static_cast<std::int8_t>(integer(j, "inBase", 0, 4));
    s.PiecesInLastPoint = static_cast<std::int8_t>(integer(j, "finished", 0, 4));
    s.rollCounter = static_cast<std::int8_t>(integer(j, "rollCounter", 0, 127));
    s.undoCounter = static_cast<std::int8_t>(integer(j, "undos", 0, 2));
    const Json& pieces = array(j, "pieces", core::kPiecesPerSeat);
    for (int k = 0; k < core::kPiecesPerSeat; ++k)
        s.pieces[static_cast<std::size_t>(k)] = readPiece(pieces[static_cast<std::size_t>(k)]);
    return s;
}

core::Position readPosition(const Json& j) {
    core::Position p;
    p.GameMode = static_cast<std::int8_t>(integer(j, "mode", 0, 2));
    p.PlayerCount = static_cast<std::int8_t>(integer(j, "players", 2, 4));
    p.currentPlayerIndex = static_cast<std::int8_t>(integer(j, "current", 0, 3));
    p.rolledDice = static_cast<std::int8_t>(integer(j, "rolled", 0, 6));
    p.specialDiceCounter = static_cast<std::int8_t>(integer(j, "special", 0, 10));
    const Json& seats = array(j, "seats", core::kSeats);
    for (int s = 0; s < core::kSeats; ++s) {
        core::SeatState& seat = p.seat(s);
        seat = readSeat(seats[static_cast<std::size_t>(s)]);
        if (seat.isActive != core::seatInPlay(p.PlayerCount, s)) throw Unreadable{};
        for (int k = 0; k < core::kPiecesPerSeat && seat.isActive; ++k)
            if (seat.pieces[static_cast<std::size_t>(k)].startingPositionIndex != k)
                throw Unreadable{};
    }
    const Json& squares = member(j, "squares");
    if (!squares.is_object()) throw Unreadable{};
    for (const auto& [name, list] : squares.items()) {
        std::size_t used = 0;
        int id = -1;
        try {
            id = std::stoi(name, &used);
        } catch (const std::exception&) {
            throw Unreadable{};
        }
        if (used != name.size() || id < 0 || id >= core::kSquareCount || !list.is_array() ||
            list.size() > core::Square::kCapacity)
            throw Unreadable{};
        core::Square& sq = p.square(id);
        for (const Json& o : list) {
            const auto occupant = static_cast<core::Occupant>(integer(o, 0, core::kFirstBadge + 3));
            if (!p.seat(core::seatOf(occupant)).isActive) throw Unreadable{};
            sq.add(occupant);
        }
    }
    p.recount();
    // Every piece on exactly the square its index names, the counters agreeing: the board the
    // game shows is the one the rules will read.
    if (!core::checkPosition(p).empty()) throw Unreadable{};
    for (int s = 0; s < core::kSeats; ++s)
        if (p.seat(s).PiecesInLastPoint >= core::kPiecesPerSeat) throw Unreadable{};
    return p;
}

Json writePosition(const core::Position& p) {
    Json seats = Json::array();
    for (const auto& s : p.seats)
        seats.push_back(writeSeat(s));
    Json squares = Json::object();
    for (int id = 0; id < core::kSquareCount; ++id) {
        const core::Square& sq = p.square(id);
        if (sq.count == 0) continue;
        Json list = Json::array();
        for (int i = 0; i < sq.count; ++i)
            list.push_back(sq[i]);
        squares[std::to_string(id)] = list;
    }
    return {{"mode", p.GameMode},
            {"players", p.PlayerCount},
            {"current", p.currentPlayerIndex},
            {"rolled", p.rolledDice},
            {"special", p.specialDiceCounter},
            {"seats", seats},
            {"squares", squares}};
}

}  // namespace

std::string SavedMatch::toText() const {
    Json names = Json::array();
    for (const auto& n : this->names)
        names.push_back(n ? Json(*n) : Json(nullptr));
    Json words = Json::array();
    for (std::uint32_t w : random.words)
        words.push_back(w);
    Json j = {{"version", kVersion},
              {"position", writePosition(position)},
              {"userMode", UserMode},
              {"colour", PlayerchoosedColor},
              {"speed", gameSpeed},
              {"names", names},
              {"avatars", avatars},
              {"aiCoins", aiCoins},
              {"rewardedCounter", rewardedCounter},
              {"rewardedDeclined", rewardedDiceDeclined},
              {"winStreak", WinStreak},
              {"played", playedSeconds},
              {"random", {{"words", words}, {"draws", random.draws}}},
              {"rolls", rolls},
              {"moves", moves},
              {"captures", captures}};
    if (wonAfterSeconds) j["wonAfter"] = *wonAfterSeconds;
    return j.dump();
}

std::optional<SavedMatch> SavedMatch::fromText(std::string_view text) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        if (integer(j, "version", kVersion, kVersion) != kVersion) return std::nullopt;
        SavedMatch m;
        m.position = readPosition(member(j, "position"));
        m.UserMode = integer(j, "userMode", 0, 1);
        m.PlayerchoosedColor = integer(j, "colour", 0, 3);
        m.gameSpeed = integer(j, "speed", 0, 2);
        const Json& names = array(j, "names", 4);
        for (std::size_t i = 0; i < 4; ++i)
            if (!names[i].is_null()) m.names[i] = shortText(names[i]);
        const Json& avatars = array(j, "avatars", 4);
        for (std::size_t i = 0; i < 4; ++i)
            m.avatars[i] = shortText(avatars[i]);
        const Json& coins = member(j, "aiCoins");
        // One balance per computer seat against the computer, none in a local game.
        const std::size_t computers =
            m.UserMode == 1 ? static_cast<std::size_t>(m.position.PlayerCount - 1) : 0;
        if (!coins.is_array() || coins.size() != computers) return std::nullopt;
        for (const Json& c : coins)
            m.aiCoins.push_back(static_cast<std::int32_t>(integer(c, INT32_MIN, INT32_MAX)));
        m.rewardedCounter = integer(j, "rewardedCounter", 0, 2);
        m.rewardedDiceDeclined = flag(j, "rewardedDeclined");
        m.WinStreak = integer(j, "winStreak", 0, 1'000'000);
        m.playedSeconds = seconds(member(j, "played"));
        // Older texts, and matches not yet won, have none.
        if (const auto won = j.find("wonAfter"); won != j.end()) m.wonAfterSeconds = seconds(*won);
        const Json& random = member(j, "random");
        const Json& words = array(random, "words", 4);
        for (std::size_t i = 0; i < 4; ++i)
            m.random.words[i] = static_cast<std::uint32_t>(integer(words[i], 0, UINT32_MAX));
        const Json& draws = member(random, "draws");
        if (!draws.is_number_unsigned()) return std::nullopt;
        m.random.draws = draws.get<std::uint64_t>();
        if ((m.random.words[0] | m.random.words[1] | m.random.words[2] | m.random.words[3]) == 0)
            return std::nullopt;
        m.rolls = integer(j, "rolls", 0, INT32_MAX);
        m.moves = integer(j, "moves", 0, INT32_MAX);
        m.captures = integer(j, "captures", 0, INT32_MAX);
        return m;
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace match
