#include "standins/LocalLeaderboard.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/Wording.h"
#include "store/CoinKey.h"
#include "store/InstallKey.h"
#include "store/KeyValueStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
    " board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, seal TEXT NOT NULL,"
    " PRIMARY KEY (board, player))";

// A score restores the balance, so a row counts only with the seal the game put on it: an
// authentication code over the whole row under a key from the coin key material.
std::string seal(const crypto::Bytes& key, const std::string& board, const std::string& player,
                 std::int64_t score) {
    std::string row = board;
    row += '\0';
    row += player;
    row += '\0';
    row += std::to_string(score);
    return crypto::base64Encode(crypto::hmacSha256(key, crypto::asBytes(row)));
}

// The seal's key: the coin key material bound to this one use, then to this install, so that a
// record sealed in another data folder, or from the source's defaults alone, is no record here.
crypto::Bytes sealKey() {
    return coinRecordKey("local leaderboard record");
}
// Worker thread: reads (or makes) the install key beside the record.
crypto::Bytes boundKey(const crypto::Bytes& base, const fs::path& record) {
    return crypto::hmacSha256(base, installKey(record.parent_path()));
}
constexpr const char* kPanelName = "LocalLeaderboardPanel";

// One connection per piece of work, on the worker thread; the store keeps its own.
class Db {
  public:
    explicit Db(const fs::path& file) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(db_, 2000);
        ok_ = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool ok() const { return ok_; }
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

class Statement {
  public:
    Statement(const Db& db, const char* sql) {
        if (db.ok()) sqlite3_prepare_v2(db.get(), sql, -1, &st_, nullptr);
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return st_ != nullptr; }
    void bind(int i, const std::string& text) {
        sqlite3_bind_text(st_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, std::int64_t value) { sqlite3_bind_int64(st_, i, value); }
    int step() { return sqlite3_step(st_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(st_, column); }
    std::string text(int column) const {
        const auto* p = sqlite3_column_text(st_, column);
        return p != nullptr ? reinterpret_cast<const char*>(p) : "";
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};

struct Loaded {
    ScoreData data;
    int unsealed = 0;  // rows without a valid seal, left out
};

Loaded readScores(const fs::path& file, const std::string& board, int rows,
                  const crypto::Bytes& base) {
    Loaded loaded;
    ScoreData& data = loaded.data;
    Db db(file);  // makes the folder the install key is kept in
    const crypto::Bytes key = boundKey(base, file);
    Statement list(db, board.empty() ? "SELECT board, player, score, seal FROM leaderboard_scores"
                                       " ORDER BY score DESC"
                                     : "SELECT board, player, score, seal FROM leaderboard_scores"
                                       " WHERE board = ?1 ORDER BY score DESC");
    if (!list.ok()) return loaded;
    if (!board.empty()) list.bind(1, board);
    int code = SQLITE_OK;
    while ((code = list.step()) == SQLITE_ROW) {
        const std::string rowBoard = list.text(0), player = list.text(1);
        const std::int64_t score = list.integer(2);
        if (list.text(3) != seal(key, rowBoard, player, score)) {
            ++loaded.unsealed;
            continue;
        }
        if (rowBoard == board && player == LocalLeaderboard::kPlayer) data.playerScore = score;
        if (data.scores.size() < static_cast<std::size_t>(rows))
            data.scores.push_back({player, score});
    }
    data.ok = code == SQLITE_DONE;
    return loaded;
}

void warnAboutUnsealed(const Loaded& loaded) {
    if (loaded.unsealed > 0)
        Log::warning("Local leaderboard: ignored " + std::to_string(loaded.unsealed) +
                     " score(s) that do not carry the game's seal");
}

bool writeBest(const fs::path& file, const std::string& board, std::int64_t score,
               const crypto::Bytes& base) {
    Db db(file);
    if (!db.ok()) return false;
    const crypto::Bytes key = boundKey(base, file);
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const std::string player = LocalLeaderboard::kPlayer;
    // A leaderboard keeps the player's best score; a row without its seal is no score at all.
    std::int64_t best = score;
    {
        Statement own(
            db, "SELECT score, seal FROM leaderboard_scores WHERE board = ?1 AND player = ?2");
        if (!own.ok()) return false;
        own.bind(1, board);
        own.bind(2, player);
        if (own.step() == SQLITE_ROW && own.text(1) == seal(key, board, player, own.integer(0)))
            best = std::max(best, own.integer(0));
    }
    Statement put(db,
                  "INSERT OR REPLACE INTO leaderboard_scores (board, player, score, seal)"
                  " VALUES (?1, ?2, ?3, ?4)");
    if (!put.ok()) return false;
    put.bind(1, board);
    put.bind(2, player);
    put.bind(3, best);
    put.bind(4, seal(key, board, player, best));
    return put.step() == SQLITE_DONE &&
           sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Names come from the score table and the store, both outside the program: one short line each.
constexpr std::size_t kLongestName = 32;
constexpr int kBotPictures = 11;  // "bot_0" .. "bot_10" stand for the other players

std::string groupedDigits(std::int64_t score) {
    std::string digits = std::to_string(score < 0 ? -score : score);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return score < 0 ? "-" + digits : digits;
}

Element& cell(Element& row, const char* name, float x, float width, float fontSize, TextAlign align,
              const std::string& text) {
    Element& e = row.addChild(name);
    e.localPosition = {x, 0};
    e.size = {width, 64};
    Label& label = e.addLabel(text);
    label.fontSize = fontSize;
    label.align = align;
    label.richText = false;  // names come from outside
    return e;
}

// One line of the table: rank, avatar, name and coins; the player's own line stands out.
void addRow(Element& box, int rank, float y, const ScoreEntry& entry) {
    const bool own = entry.player == LocalLeaderboard::kPlayer;
    const KeyValueStore& store = KeyValueStore::current();
    const std::string name = own ? store.GetString("PlayerName", "Player") : entry.player;
    Element& row = box.addChild("LeaderboardRow" + std::to_string(rank - 1));
    row.localPosition = {0, y};
    row.size = {740, 92};
    row.addPicture("name_bar").color = own ? Color::rgb(255, 214, 64) : Color::white();
    cell(row, "Rank", -325, 70, 40, TextAlign::Center, std::to_string(rank));
    Element& avatar = row.addChild("Avatar");
    avatar.localPosition = {-245, 0};
    avatar.size = {76, 76};
    const int stored = std::clamp(store.GetInt("Avatar", 12), 0, 12);
    avatar.addPicture(own ? "avatar_" + std::to_string(stored)
                          : "bot_" + std::to_string((rank - 1) % kBotPictures));
    cell(row, "Name", -15, 360, 38, TextAlign::Left, typedLine(name, kLongestName));
    cell(row, "Coins", 270, 180, 38, TextAlign::Right, groupedDigits(entry.score));
}

void buildScreen(const ScoreData& data) {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return;
    if (Element* old = engine->root().find(kPanelName)) destroy(*old);
    Element* canvas = engine->root().find("Canvas");
    Element& parent = canvas != nullptr ? *canvas : engine->root();

    Element& panel = parent.addChild(kPanelName);
    panel.tag = "panel";  // the back key closes it
    panel.size = {1080, 1920};
    panel.addPicture("panel_backdrop").color = Color::rgb(0, 0, 0, 143);
    panel.addButton();
    Element& box = panel.addChild("Content");
    box.size = {820, 1340};
    box.addPicture("leaderboard_box");

    Element& close = box.addChild("LeaderboardClose");
    close.tag = "backbutton";
    close.localPosition = {350, 610};
    close.size = {100, 100};
    close.addPicture("close_button");
    Element* toClose = &panel;
    close.addButton().onClick.add([toClose] {
        if (!toClose->destroyed()) destroy(*toClose);
    });

    Element& title = box.addChild("LeaderboardTitle");
    title.localPosition = {0, 600};
    title.size = {560, 100};
    title.addLabel(Wording::text("BOARD_TITLE", "Leaderboard")).fontSize = 60;

    Element& heading = box.addChild("LeaderboardHeading");
    heading.localPosition = {0, 500};
    heading.size = {740, 60};
    cell(heading, "Rank", -325, 70, 30, TextAlign::Center, "#");
    cell(heading, "Name", -15, 360, 30, TextAlign::Left, Wording::text("BOARD_NAME", "Name"));
    cell(heading, "Coins", 270, 180, 30, TextAlign::Right, Wording::text("BOARD_COINS", "Coins"));
    for (std::size_t i = 0; i < heading.childCount(); ++i)
        heading.child(i)->label->color = Color::rgb(176, 190, 197);

    int rank = 0;
    for (const ScoreEntry& entry : data.scores) {
        ++rank;
        addRow(box, rank, 420.0f - 104.0f * static_cast<float>(rank - 1), entry);
    }
    if (rank == 0) {
        Element& row = box.addChild("LeaderboardRow0");
        row.localPosition = {0, 400};
        row.size = {720, 80};
        row.addLabel(data.ok ? Wording::text("BOARD_EMPTY", "No scores yet")
                             : Wording::text("BOARD_UNREADABLE", "The leaderboard cannot be read"))
            .fontSize = 40;
    }
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(fs::path file)
    : file_(std::move(file)), worker_(std::make_unique<BackgroundWorker>()) {}

LocalLeaderboard::~LocalLeaderboard() = default;

namespace {
fs::path recordFile(const fs::path& chosen) {
    return chosen.empty() ? DataDir::file(LocalLeaderboard::kFileName) : chosen;
}
}  // namespace

std::string LocalLeaderboard::sealFor(const std::string& board, const std::string& player,
                                      std::int64_t score) const {
    return seal(boundKey(sealKey(), recordFile(file_)), board, player, score);
}

void LocalLeaderboard::authenticate(std::function<void(bool)> done) {
    const fs::path file = recordFile(file_);
    std::weak_ptr<const void> alive = alive_;
    worker_->post<bool>([file] { return Db(file).ok(); },
                        [this, alive, done = std::move(done)](bool&& ok) {
                            if (alive.expired()) return;
                            authenticated_ = ok;
                            if (!ok)
                                Log::warning("Local leaderboard: the score table cannot be used");
                            if (done) done(ok);
                        });
}

void LocalLeaderboard::loadScores(const std::string& leaderboardId, ScoreStart, int rowCount,
                                  ScoreCollection, ScoreTimeSpan,
                                  std::function<void(const ScoreData&)> done) {
    screenBoard_ = leaderboardId;
    const fs::path file = recordFile(file_);
    const int rows = std::max(1, rowCount);
    if (debugLog_) Log::info("Local leaderboard: loading " + leaderboardId);
    worker_->post<Loaded>([file, leaderboardId, rows,
                           key = sealKey()] { return readScores(file, leaderboardId, rows, key); },
                          [done = std::move(done)](Loaded&& loaded) {
                              warnAboutUnsealed(loaded);
                              if (done) done(loaded.data);
                          });
}

void LocalLeaderboard::reportScore(std::int64_t score, const std::string& leaderboardId,
                                   std::function<void(bool)> done) {
    screenBoard_ = leaderboardId;
    const fs::path file = recordFile(file_);
    if (debugLog_) Log::info("Local leaderboard: reporting to " + leaderboardId);
    worker_->post<bool>([file, leaderboardId, score,
                         key = sealKey()] { return writeBest(file, leaderboardId, score, key); },
                        [done = std::move(done)](bool&& ok) {
                            if (done) done(ok);
                        });
}

void LocalLeaderboard::showLeaderboardUI() {
    const fs::path file = recordFile(file_);
    const std::string board = screenBoard_;
    worker_->post<Loaded>(
        [file, board, key = sealKey()] { return readScores(file, board, kScreenRows, key); },
        [](Loaded&& loaded) {
            warnAboutUnsealed(loaded);
            buildScreen(loaded.data);
        });
}

}  // namespace platform
