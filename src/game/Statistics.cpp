#include "game/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace match {

namespace {

using Json = nlohmann::json;

constexpr int kVersion = 1;
constexpr std::array<const char*, 3> kModeNames = {"quick", "classic", "master"};

// A stored count may be anything a damaged or edited store holds: never overflow on it.
void addTo(std::int64_t& total, std::int64_t amount) {
    if (__builtin_add_overflow(total, amount, &total))
        total = amount > 0 ? std::numeric_limits<std::int64_t>::max()
                           : std::numeric_limits<std::int64_t>::min();
}

// Cells in mode order, then by number of players; out-of-range values take the nearest cell.
std::size_t cellIndex(int mode, int players) {
    return static_cast<std::size_t>(std::clamp(mode, 0, 2) * 3 + std::clamp(players, 2, 4) - 2);
}

std::string cellName(int mode, int players) {
    return std::string(kModeNames[static_cast<std::size_t>(mode)]) + "." + std::to_string(players);
}

// One member of a record: absent reads as 0, a value of another kind fails the whole text.
bool readCount(const Json& record, const char* name, std::int64_t& out, bool mayBeNegative) {
    const auto it = record.find(name);
    if (it == record.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return mayBeNegative || out >= 0;
}

bool readSeconds(const Json& record, double& out) {
    const auto it = record.find("seconds");
    if (it == record.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 0;
}

bool read(const Json& j, ComputerRecord& r) {
    return j.is_object() && readCount(j, "played", r.played, false) &&
           readCount(j, "won", r.won, false) && readCount(j, "lost", r.lost, false) &&
           readCount(j, "streak", r.streak, false) &&
           readCount(j, "bestStreak", r.bestStreak, false) &&
           readCount(j, "coins", r.coins, true) && readCount(j, "finished", r.finished, false) &&
           readSeconds(j, r.seconds);
}

bool read(const Json& j, LocalRecord& r) {
    return j.is_object() && readCount(j, "played", r.played, false) &&
           readCount(j, "finished", r.finished, false) && readSeconds(j, r.seconds);
}

Json write(const ComputerRecord& r) {
    return {{"played", r.played},
            {"won", r.won},
            {"lost", r.lost},
            {"streak", r.streak},
            {"bestStreak", r.bestStreak},
            {"coins", r.coins},
            {"finished", r.finished},
            {"seconds", r.seconds}};
}

Json write(const LocalRecord& r) {
    return {{"played", r.played}, {"finished", r.finished}, {"seconds", r.seconds}};
}

// Cells by name; names of no cell are left alone (a later version's), a bad record fails.
template <class Record>
bool readCells(const Json& doc, const char* member, std::array<Record, 9>& cells) {
    const auto it = doc.find(member);
    if (it == doc.end()) return true;
    if (!it->is_object()) return false;
    for (int mode = 0; mode < 3; ++mode)
        for (int players = 2; players <= 4; ++players) {
            const auto record = it->find(cellName(mode, players));
            if (record == it->end()) continue;
            if (!read(*record, cells[cellIndex(mode, players)])) return false;
        }
    return true;
}

template <class Record>
Json writeCells(const std::array<Record, 9>& cells) {
    Json out = Json::object();
    for (int mode = 0; mode < 3; ++mode)
        for (int players = 2; players <= 4; ++players) {
            const Record& r = cells[cellIndex(mode, players)];
            if (r != Record{}) out[cellName(mode, players)] = write(r);
        }
    return out;
}

}  // namespace

std::optional<double> meanSeconds(std::int64_t finished, double seconds) {
    if (finished <= 0) return std::nullopt;
    return seconds / static_cast<double>(finished);
}

std::optional<int> winPercent(const ComputerRecord& record) {
    if (record.played <= 0) return std::nullopt;
    const double share = static_cast<double>(std::min(record.won, record.played)) /
                         static_cast<double>(record.played);
    return static_cast<int>(std::lround(share * 100.0));
}

const ComputerRecord& Statistics::computer(int mode, int players, bool expert) const {
    return (expert ? expert_ : computer_)[cellIndex(mode, players)];
}

const ComputerRecord& Statistics::easy(int mode, int players) const {
    return easy_[cellIndex(mode, players)];
}

ComputerRecord& Statistics::record(const MatchKind& kind) {
    auto& cells = kind.easy ? easy_ : kind.expert ? expert_ : computer_;
    return cells[cellIndex(kind.mode, kind.players)];
}

const LocalRecord& Statistics::local(int mode, int players) const {
    return local_[cellIndex(mode, players)];
}

void Statistics::begin(MatchKind kind, double now) {
    abandon();
    kind.mode = std::clamp(kind.mode, 0, 2);
    kind.players = std::clamp(kind.players, 2, 4);
    kind.expert = kind.computer && kind.expert;
    kind.easy = kind.computer && kind.easy && !kind.expert;
    open_ = kind;
    openedAt_ = now;
    lastWin_.reset();
    if (kind.computer)
        addTo(record(kind).played, 1);
    else
        addTo(local_[cellIndex(kind.mode, kind.players)].played, 1);
}

void Statistics::end(bool humanWon, double now) {
    if (!open_) return;
    const MatchKind kind = *open_;
    const double length = std::max(0.0, now - openedAt_);
    open_.reset();
    if (!kind.computer) {
        LocalRecord& r = local_[cellIndex(kind.mode, kind.players)];
        addTo(r.finished, 1);
        r.seconds += length;
        return;
    }
    ComputerRecord& r = record(kind);
    addTo(r.finished, 1);
    r.seconds += length;
    if (humanWon) {
        addTo(r.won, 1);
        addTo(r.streak, 1);
        r.bestStreak = std::max(r.bestStreak, r.streak);
        lastWin_ = kind;
    } else {
        addTo(r.lost, 1);
        r.streak = 0;
    }
}

void Statistics::abandon() {
    if (!open_) return;
    const MatchKind kind = *open_;
    open_.reset();
    if (!kind.computer) return;
    ComputerRecord& r = record(kind);
    addTo(r.lost, 1);
    r.streak = 0;
}

void Statistics::resume(double now, double playedBefore) {
    if (open_) openedAt_ = now - playedBefore;
}

bool Statistics::addCoins(std::int64_t coins) {
    if (!lastWin_) return false;
    addTo(record(*lastWin_).coins, coins);
    return true;
}

void Statistics::clearRecords() {
    computer_ = {};
    expert_ = {};
    easy_ = {};
    local_ = {};
    lastWin_.reset();
}

std::optional<MatchKind> Statistics::openMatch() const {
    return open_;
}

std::string Statistics::toText() const {
    Json doc = {{"version", kVersion},
                {"computer", writeCells(computer_)},
                {"expert", writeCells(expert_)},
                {"easy", writeCells(easy_)},
                {"local", writeCells(local_)}};
    if (open_) {
        doc["open"] = {{"computer", open_->computer},
                       {"mode", kModeNames[static_cast<std::size_t>(open_->mode)]},
                       {"players", open_->players}};
        if (open_->expert) doc["open"]["expert"] = true;
        if (open_->easy) doc["open"]["easy"] = true;
    }
    return doc.dump();
}

std::optional<Statistics> Statistics::fromText(std::string_view text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
        return std::nullopt;
    Statistics s;
    // A record of before the opponents were told apart has no "expert" cells: all Standard;
    // one of before the easy opponents has no "easy" cells.
    if (!readCells(doc, "computer", s.computer_) || !readCells(doc, "expert", s.expert_) ||
        !readCells(doc, "easy", s.easy_) || !readCells(doc, "local", s.local_))
        return std::nullopt;
    if (const auto open = doc.find("open"); open != doc.end()) {
        if (!open->is_object()) return std::nullopt;
        const auto computer = open->find("computer");
        const auto mode = open->find("mode");
        const auto players = open->find("players");
        if (computer == open->end() || !computer->is_boolean() || mode == open->end() ||
            !mode->is_string() || players == open->end() || !players->is_number_integer())
            return std::nullopt;
        const auto name = std::find(kModeNames.begin(), kModeNames.end(), mode->get<std::string>());
        const auto count = players->get<std::int64_t>();
        if (name == kModeNames.end() || count < 2 || count > 4) return std::nullopt;
        auto flag = [&open](const char* member, bool& out) {
            const auto it = open->find(member);
            if (it != open->end() && !it->is_boolean()) return false;
            out = it != open->end() && it->get<bool>();
            return true;
        };
        bool expert = false, easy = false;
        if (!flag("expert", expert) || !flag("easy", easy) || (expert && easy)) return std::nullopt;
        const bool againstComputer = computer->get<bool>();
        s.open_ =
            MatchKind{againstComputer, static_cast<int>(name - kModeNames.begin()),
                      static_cast<int>(count), againstComputer && expert, againstComputer && easy};
    }
    return s;
}

}  // namespace match
