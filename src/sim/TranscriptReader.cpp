#include "sim/TranscriptReader.h"

#include <array>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "sim/Simulation.h"
#include "sim/Transcript.h"

namespace app {

using nlohmann::json;

namespace {

// A fault in the line being read.
struct Refusal {
    std::string why;
};

[[noreturn]] void refuse(std::string why) {
    throw Refusal{std::move(why)};
}

const std::map<std::string, int, std::less<>>& squareIds() {
    static const auto ids = [] {
        std::map<std::string, int, std::less<>> m;
        for (int id = 0; id < core::kSquareCount; ++id)
            m.emplace(core::squareName(id), id);
        return m;
    }();
    return ids;
}

// The members a line of each kind has: exactly these (and those of `optional` it holds), or it
// is another format.
void expectMembers(const json& line, std::initializer_list<const char*> names, const char* kind,
                   std::initializer_list<const char*> optional = {}) {
    for (const char* name : names)
        if (!line.contains(name))
            refuse(std::string("another version of the transcript format: a ") + kind +
                   " without \"" + name + "\"");
    for (const auto& [key, value] : line.items()) {
        bool known = false;
        for (const auto& list : {names, optional})
            for (const char* name : list)
                known = known || key == name;
        if (!known)
            refuse(std::string("another version of the transcript format: a ") + kind + " with \"" +
                   key + "\"");
    }
}

int integer(const json& line, const char* name, int lowest, int highest) {
    const json& v = line.at(name);
    if (!v.is_number_integer() || v.get<long long>() < lowest || v.get<long long>() > highest)
        refuse(std::string("\"") + name + "\" is " + v.dump() + ", not a whole number from " +
               std::to_string(lowest) + " to " + std::to_string(highest));
    return static_cast<int>(v.get<long long>());
}

bool boolean(const json& line, const char* name) {
    const json& v = line.at(name);
    if (!v.is_boolean())
        refuse(std::string("\"") + name + "\" is " + v.dump() + ", not true or false");
    return v.get<bool>();
}

const json& array(const json& line, const char* name) {
    const json& v = line.at(name);
    if (!v.is_array()) refuse(std::string("\"") + name + "\" is not a list");
    return v;
}

core::SmallList smallList(const json& line, const char* name, int lowest, int highest) {
    const json& v = array(line, name);
    core::SmallList list;
    if (v.size() > list.items.size()) refuse(std::string("\"") + name + "\" is too long");
    for (const json& x : v) {
        if (!x.is_number_integer() || x.get<long long>() < lowest || x.get<long long>() > highest)
            refuse(std::string("\"") + name + "\" holds " + x.dump());
        list.add(static_cast<int>(x.get<long long>()));
    }
    return list;
}

// "<seat>.<piece>" or "badge<seat>".
core::Occupant occupant(const json& v, bool badgesToo) {
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    if (text.size() == 3 && text[1] == '.' && text[0] >= '0' && text[0] <= '3' && text[2] >= '0' &&
        text[2] <= '3')
        return core::pieceOccupant(text[0] - '0', text[2] - '0');
    if (badgesToo && text.size() == 6 && text.starts_with("badge") && text[5] >= '0' &&
        text[5] <= '3')
        return core::badgeOccupant(text[5] - '0');
    refuse("\"" + text + "\" names no " + (badgesToo ? "piece or badge" : "piece"));
}

core::RecordedPolicy policy(const json& line) {
    const json& v = line.at("policy");
    const std::string name = v.is_string() ? v.get<std::string>() : v.dump();
    if (name == "human") return core::RecordedPolicy::Human;
    SeatPolicy p{};
    if (!v.is_string() || !parsePolicy(name, p))
        refuse("\"policy\" " + name + " is no seat policy");
    switch (p) {
        case SeatPolicy::Random:
            return core::RecordedPolicy::Random;
        case SeatPolicy::Expert:
            return core::RecordedPolicy::Expert;
        case SeatPolicy::Easy:
            return core::RecordedPolicy::Easy;
        case SeatPolicy::Strategy:
            break;
    }
    return core::RecordedPolicy::Strategy;
}

void readHeader(const json& line, core::RecordedMatch& m) {
    expectMembers(line, {"match", "mode", "players", "seed", "speed", "paths"}, "match header");
    SimOptions options;
    m.mode = options.mode = integer(line, "mode", 0, 2);
    m.players = options.players = integer(line, "players", 2, 4);
    m.speed = options.speed = integer(line, "speed", 0, 2);
    const json& seed = line.at("seed");
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
        refuse("\"seed\" is " + seed.dump() + ", not a seed");
    m.seed = seed.get<std::uint64_t>();
    // The board's squares are part of the format: another board is another version.
    if (line.at("paths") != transcriptHeader(0, options, 0).at("paths"))
        refuse("another version of the transcript format: the paths name other squares");
}

void readRoll(const json& line, core::RecordedRoll& r) {
    expectMembers(line,
                  {"match", "seat", "ai", "policy", "special", "rollCounter", "banned", "roll",
                   "rewarded", "pieces", "squares", "moveable", "scores", "chosen", "captured"},
                  "roll line", {"undone"});
    r.seat = integer(line, "seat", 0, 3);
    r.ai = boolean(line, "ai");
    r.policy = policy(line);
    r.special = integer(line, "special", 0, 127);
    r.rollCounter = integer(line, "rollCounter", 0, 127);
    r.banned = smallList(line, "banned", 1, 6);
    r.roll = integer(line, "roll", 1, 6);
    r.rewarded = boolean(line, "rewarded");
    const json& pieces = array(line, "pieces");
    if (pieces.size() != core::kSeats)
        refuse("\"pieces\" lists " + std::to_string(pieces.size()) + " seats, not 4");
    for (std::size_t s = 0; s < core::kSeats; ++s) {
        const json& seat = pieces[s];
        if (!seat.is_array() || (!seat.empty() && seat.size() != core::kPiecesPerSeat))
            refuse("\"pieces\" of seat " + std::to_string(s) + " is neither 4 indexes nor []");
        r.inPlay[s] = !seat.empty();
        for (std::size_t k = 0; k < seat.size(); ++k) {
            const json& x = seat[k];
            if (!x.is_number_integer() || x.get<long long>() < 0 ||
                x.get<long long>() > core::kFinishIndex)
                refuse("\"pieces\" holds " + x.dump() + ", not a path index");
            r.pieces[s][k] = static_cast<std::int8_t>(x.get<long long>());
        }
    }
    const json& squares = line.at("squares");
    if (!squares.is_object()) refuse("\"squares\" is not an object");
    for (const auto& [name, occupants] : squares.items()) {
        const auto id = squareIds().find(name);
        if (id == squareIds().end()) refuse("\"squares\" names " + name + ", which is no square");
        if (!occupants.is_array() || occupants.size() > core::Square::kCapacity)
            refuse("square " + name + " holds no list of occupants");
        core::Square& sq = r.squares[static_cast<std::size_t>(id->second)];
        for (const json& o : occupants)
            sq.add(occupant(o, true));
    }
    r.moveable = smallList(line, "moveable", 0, 3);
    const json& scores = array(line, "scores");
    if (scores.size() > r.scores.size()) refuse("\"scores\" is too long");
    for (const json& x : scores) {
        if (!x.is_number()) refuse("\"scores\" holds " + x.dump());
        r.scores[static_cast<std::size_t>(r.scoreCount++)] = x.get<float>();
    }
    // Written only when a move was taken back.
    if (line.contains("undone")) {
        r.undone = smallList(line, "undone", 0, 3);
        if (r.undone.empty()) refuse("\"undone\" lists no piece");
    }
    r.chosen = line.at("chosen").is_null() ? -1 : integer(line, "chosen", 0, 3);
    r.captured =
        line.at("captured").is_null() ? core::kNoOccupant : occupant(line.at("captured"), false);
}

void readEnd(const json& line, core::RecordedMatch& m) {
    expectMembers(line, {"match", "winner", "moves", "virtualSeconds"}, "match's end line");
    m.winner = integer(line, "winner", -1, 3);
    m.moves = integer(line, "moves", 0, 1 << 30);
    const json& t = line.at("virtualSeconds");
    if (!t.is_number() || !(t.get<double>() >= 0)) refuse("\"virtualSeconds\" is " + t.dump());
    m.virtualSeconds = t.get<double>();
}

enum class Kind { Header, Roll, End };

Kind kindOf(const json& line) {
    if (!line.is_object()) refuse("a line of a transcript is a JSON object");
    if (line.contains("paths")) return Kind::Header;
    if (line.contains("winner")) return Kind::End;
    if (line.contains("roll")) return Kind::Roll;
    refuse("neither a match header, a roll line nor an end line");
}

int matchOf(const json& line) {
    return integer(line, "match", 0, std::numeric_limits<int>::max());
}

std::string parseFault(const json::parse_error& e, std::size_t size) {
    if (size == 0) return "an empty line, not JSON";
    return "not JSON (byte " + std::to_string(e.byte) + ")";
}

}  // namespace

LoadedTranscript loadTranscript(std::istream& in, std::optional<int> wanted) {
    LoadedTranscript out;
    core::RecordedMatch& m = out.match;
    enum class State {
        BeforeHeader,
        InOther,
        InSelected,
        AfterSelected
    } state = State::BeforeHeader;
    int lineNumber = 0;
    int current = -1;      // the match whose lines are being read
    bool inMatch = false;  // between a header and its end line
    std::string text;
    try {
        while (std::getline(in, text)) {
            ++lineNumber;
            const bool selected = state == State::InSelected;
            // Lines of other matches are only checked to be JSON, unless they may start a match.
            if (!selected && text.find("\"paths\"") == std::string::npos) {
                if (!json::accept(text)) {
                    try {
                        const json ignored = json::parse(text);
                    } catch (const json::parse_error& e) {
                        refuse(parseFault(e, text.size()));
                    }
                }
                if (!inMatch) refuse("a transcript's match starts with its header");
                if (text.find("\"winner\"") != std::string::npos) inMatch = false;
                continue;
            }
            json line;
            try {
                line = json::parse(text);
            } catch (const json::parse_error& e) {
                refuse(parseFault(e, text.size()));
            }
            const Kind kind = kindOf(line);
            const int number = matchOf(line);
            if (kind == Kind::Header) {
                if (inMatch)
                    refuse("match " + std::to_string(current) +
                           " has no end line before this header");
                inMatch = true;
                current = number;
                if (state != State::AfterSelected && (!wanted || *wanted == number) &&
                    state != State::InSelected) {
                    state = State::InSelected;
                    m.match = number;
                    m.headerLine = lineNumber;
                    readHeader(line, m);
                } else if (state != State::AfterSelected) {
                    state = State::InOther;
                }
                continue;
            }
            if (!inMatch) refuse("a transcript's match starts with its header");
            if (number != current)
                refuse("a line of match " + std::to_string(number) + " inside match " +
                       std::to_string(current));
            if (state != State::InSelected) {
                if (kind == Kind::End) inMatch = false;
                continue;
            }
            if (kind == Kind::Roll) {
                core::RecordedRoll& r = m.rolls.emplace_back();
                r.line = lineNumber;
                readRoll(line, r);
            } else {
                readEnd(line, m);
                m.endLine = lineNumber;
                inMatch = false;
                state = State::AfterSelected;
            }
        }
    } catch (const Refusal& r) {
        out.fault = core::TranscriptFault{lineNumber, r.why};
        return out;
    } catch (const json::exception& e) {
        out.fault = core::TranscriptFault{lineNumber, e.what()};
        return out;
    }
    if (lineNumber == 0) {
        out.fault = core::TranscriptFault{0, "empty, not a transcript"};
        return out;
    }
    if (m.headerLine == 0) {
        out.fault = core::TranscriptFault{
            0, wanted ? "holds no match " + std::to_string(*wanted) : "holds no match"};
        return out;
    }
    if (inMatch) {
        out.fault = core::TranscriptFault{lineNumber,
                                          "match " + std::to_string(current) + " has no end line"};
        return out;
    }
    out.refereed = core::refereeMatch(m);
    out.fault = out.refereed.fault;
    return out;
}

LoadedTranscript loadTranscriptFile(const std::string& path, std::optional<int> match) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadedTranscript out;
        out.fault = core::TranscriptFault{0, "cannot be read"};
        return out;
    }
    return loadTranscript(in, match);
}

std::string describeFault(const std::string& file, const core::TranscriptFault& fault) {
    if (fault.line == 0) return file + ": " + fault.why;
    return file + " line " + std::to_string(fault.line) + ": " + fault.why;
}

}  // namespace app
