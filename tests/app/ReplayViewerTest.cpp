// A transcript's match replayed by the game itself, headless on the game's own clock: the board
// the scene shows at every roll is the transcript's position, the match ends as recorded, and the
// controls hold and release the clock move by move. A match a person plays with the window's
// transcript on is written so that it referees and replays the same way, moves taken back
// included; a line taking back a move that could not be is refused at its line.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/ReplayViewer.h"
#include "app/WindowTranscript.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/TempFolder.h"
#include "game/GameManager.h"
#include "screens/UIManager.h"
#include "sim/Simulation.h"
#include "sim/TranscriptReader.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"
#include "support/MatchQueries.h"

namespace {

constexpr double kMatchBound = 4 * 3600.0;  // game seconds: a stall, not a wall-clock limit

class ReplayViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::App::setInternetReachable(false);
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
    }
    void TearDown() override {
        platform::KeyValueStore::install(nullptr);
        platform::App::setInternetReachable(std::nullopt);
    }
};

app::LoadedTranscript simMatch(int mode, int players, std::uint64_t seed,
                               std::array<app::SeatPolicy, 4> seats) {
    app::SimOptions o;
    o.mode = mode;
    o.players = players;
    o.matches = 1;
    o.seed = seed;
    o.seats = seats;
    o.jobs = 1;
    std::ostringstream out;
    app::runSimulation(o, &out);
    std::istringstream in(out.str());
    return app::loadTranscript(in, std::nullopt);
}

// Replays to the end on the game's clock. A computer's match takes the time it recorded; a
// person's is shown without the person's pauses.
void replayToEnd(const app::LoadedTranscript& t, bool recordedTime) {
    app::Game game(app::Game::Options{99});
    app::ReplayViewer viewer(game, t);
    const double begin = game.engine().time();
    viewer.start();
    ASSERT_TRUE(game.engine().runUntil([&] { return viewer.finished(); }, kMatchBound, true));
    // The game's own timing: the match takes the time the transcript recorded.
    if (recordedTime) {
        EXPECT_NEAR(game.engine().time() - begin, t.match.virtualSeconds, 1e-6);
    }
    for (const std::string& m : viewer.mismatches())
        ADD_FAILURE() << m;
    EXPECT_EQ(viewer.rollsShown(), static_cast<int>(t.refereed.rolls.size()));
    EXPECT_EQ(game.gameManager().position().winner, t.match.winner);
    EXPECT_EQ(game.gameManager().stats.moves, t.match.moves);
}

TEST_F(ReplayViewerTest, TheBoardAtEveryRollIsTheTranscriptsPosition) {
    using enum app::SeatPolicy;
    struct Case {
        int mode, players;
        std::array<app::SeatPolicy, 4> seats;
    };
    const Case cases[] = {
        {0, 4, {Strategy, Random, Strategy, Random}},
        {1, 3, {Strategy, Expert, Random, Strategy}},
        {2, 2, {Random, Strategy, Strategy, Expert}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " players " + std::to_string(c.players));
        const app::LoadedTranscript t = simMatch(c.mode, c.players, 3 + c.mode, c.seats);
        ASSERT_FALSE(t.fault) << t.fault->why;
        replayToEnd(t, true);
    }
}

TEST_F(ReplayViewerTest, PauseHoldsTheClockAndTheRightArrowPlaysOneMoveAtATime) {
    const app::LoadedTranscript t = simMatch(1, 4, 21, {});
    ASSERT_FALSE(t.fault);
    app::Game game(app::Game::Options{99});
    app::ReplayViewer viewer(game, t);
    viewer.start();
    platform::Engine& engine = game.engine();
    ASSERT_TRUE(engine.runUntil([&] { return viewer.rollsShown() == 3; }, kMatchBound, true));
    viewer.togglePause();
    EXPECT_TRUE(viewer.holdsClock());
    // The front end stands still while the clock is held; here the test does. Each step plays
    // the action under way to its hand-over, where the computer throws its next roll at once.
    const int held = viewer.rollsShown();
    for (int step = 1; step <= 3; ++step) {
        viewer.stepOne();
        EXPECT_FALSE(viewer.holdsClock());
        ASSERT_TRUE(engine.runUntil([&] { return viewer.holdsClock(); }, kMatchBound, true));
        EXPECT_EQ(viewer.rollsShown(), held + step);
    }
    viewer.setSpeed(2);
    EXPECT_EQ(game.uiManager().gameSpeedIndex, 2);
    viewer.togglePause();
    EXPECT_FALSE(viewer.holdsClock());
    ASSERT_TRUE(engine.runUntil([&] { return viewer.finished(); }, kMatchBound, true));
    EXPECT_TRUE(viewer.mismatches().empty());
}

// A person at the window who presses the dice whenever they wait and taps the first piece that
// may move, until the match ends. With the undo window open, they take the move back when
// `wantsUndo` says so and they have an undo left (`tookBack` follows), then tap another piece if
// one may move.
void playAsAPerson(app::Game& game, const std::function<bool()>& wantsUndo = {},
                   const std::function<void()>& tookBack = {}) {
    match::GameManager& gm = game.gameManager();
    bool ended = false;
    gm.onMatchEnded = [&ended](int) { ended = true; };
    const auto undoDue = [&] {
        return wantsUndo && gm.matchRunning() && gm.undoWindowOpen && !gm.currentPlayer().isAI &&
               gm.currentPlayer().undoCounter > 0 && wantsUndo();
    };
    const board::Piece* takenBack = nullptr;
    while (!ended) {
        ASSERT_TRUE(game.engine().runUntil(
            [&] {
                return ended || undoDue() ||
                       (gm.matchRunning() && !gm.currentPlayer().isAI &&
                        (testing_support::diceEnabled(gm) ||
                         !testing_support::tappablePieces(gm).empty()));
            },
            kMatchBound, true));
        if (ended) break;
        if (undoDue()) {
            const int undosBefore = gm.currentPlayer().undoCounter;
            takenBack = gm.movedPiece;
            gm.isPlayerCanUndo(gm.colourOf(gm.currentPlayerIndex));
            ASSERT_EQ(gm.currentPlayer().undoCounter, undosBefore - 1);
            if (tookBack) tookBack();
            continue;
        }
        if (testing_support::diceEnabled(gm)) {
            gm.Dice->button->invoke();
            continue;
        }
        const std::vector<board::Piece*> pieces = testing_support::tappablePieces(gm);
        board::Piece* tap = pieces.front();
        if (tap == takenBack && pieces.size() > 1) tap = pieces[1];
        takenBack = nullptr;
        tap->element().button->invoke();
    }
    gm.onMatchEnded = nullptr;
}

// A match started as a person starts it: local (every seat a person) or against the computer,
// with the menus' mode and count of players.
void startFromTheMenus(app::Game& game, bool local, int mode, int players) {
    ui::UIManager& ui = game.uiManager();
    ui.menuSetup.mode = mode;
    ui.menuSetup.players = players;
    if (local) {
        if (players == 2) ui.twoPlayersButtonAction();
        if (players == 3) ui.threePlayersButtonAction();
        ui.StartButtonAction();
    } else {
        ui.SelectColorButton(0);
    }
}

TEST_F(ReplayViewerTest, APersonsMatchIsWrittenSoThatItRefereesAndReplays) {
    struct Case {
        const char* name;
        bool local;
        int mode, players;
    };
    const Case cases[] = {{"against the computer", false, 0, 2}, {"local", true, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const std::string file = (folder.path() / "played.jsonl").string();
        {
            app::Game game(app::Game::Options{5});
            app::WindowTranscript writer(game, file, 5);
            ASSERT_TRUE(writer.opened());
            game.gameManager().undoOnOff = 0;
            startFromTheMenus(game, c.local, c.mode, c.players);
            playAsAPerson(game);
        }
        const app::LoadedTranscript t = app::loadTranscriptFile(file, std::nullopt);
        ASSERT_FALSE(t.fault) << app::describeFault(file, *t.fault);
        EXPECT_EQ(t.match.mode, c.mode);
        EXPECT_EQ(t.match.players, c.players);
        bool person = false;
        for (const core::RecordedRoll& r : t.match.rolls)
            person = person || r.policy == core::RecordedPolicy::Human;
        EXPECT_TRUE(person);
        replayToEnd(t, false);
    }
}

// The window's position at every roll (the hand-over before it and the value known), and the
// last.
class PositionLog final : public core::MatchWatcher {
  public:
    void rolled(const core::Position& p, const core::SmallList&, int, int) override {
        atRolls.push_back(p);
    }
    void rolledRewarded(const core::Position& p, int, int) override { atRolls.push_back(p); }
    std::vector<core::Position> atRolls;
};

// A person's match with undo on, written by the window's transcript; the person takes back a move
// that captured or set out from a square it shared (moves whose undo may lay a square out anew)
// and moves another piece instead.
struct PlayedWithUndos {
    std::string text;  // the transcript
    std::vector<core::Position> atRolls;
    core::Position last;  // the window's at the end
    int relaid = 0;       // undos after which a square's occupants stood otherwise
};

PlayedWithUndos playWithUndos(bool local, int mode, int players, std::uint64_t seed) {
    PlayedWithUndos out;
    testing_support::TempFolder folder;
    const std::string file = (folder.path() / "undone.jsonl").string();
    {
        app::Game game(app::Game::Options{seed});
        app::WindowTranscript writer(game, file, seed);
        EXPECT_TRUE(writer.opened());
        match::GameManager& gm = game.gameManager();
        PositionLog log;
        gm.driver().watch(&log);
        gm.undoOnOff = 1;
        startFromTheMenus(game, local, mode, players);
        const auto relays = [&] {
            const core::Position& before = log.atRolls.back();
            const core::MoveResult& m = gm.driver().lastMove();
            if (m.captured) return true;
            if (m.leftBase) return false;
            const int s = gm.position().currentPlayerIndex;
            const int to = gm.position().piece(s, gm.driver().movedPiece()).currentLocationIndex;
            return before.square(core::squareAt(s, to - before.rolledDice)).count >= 2;
        };
        const auto tookBack = [&] {
            if (!(gm.position().squares == log.atRolls.back().squares)) ++out.relaid;
        };
        playAsAPerson(game, relays, tookBack);
        out.atRolls = log.atRolls;
        out.last = gm.position();
        gm.driver().unwatch(&log);
    }
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    out.text = text.str();
    return out;
}

app::LoadedTranscript loadText(const std::string& text) {
    std::istringstream in(text);
    return app::loadTranscript(in, std::nullopt);
}

// The transcript as if the moves taken back had never been made.
std::string withoutUndos(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    int undone = 0;
    for (std::string l; std::getline(in, l);) {
        nlohmann::json line = nlohmann::json::parse(l);
        if (line.contains("undone")) {
            undone += static_cast<int>(line["undone"].size());
            line.erase("undone");
        }
        if (line.contains("winner")) line["moves"] = line["moves"].get<int>() - undone;
        out += line.dump() + '\n';
    }
    return out;
}

TEST_F(ReplayViewerTest, APersonsMovesTakenBackRefereeAndReplayToTheWindowsPositions) {
    struct Case {
        const char* name;
        bool local;
        int mode, players;
        std::uint64_t seed;
    };
    const Case cases[] = {{"against the computer", false, 0, 2, 3},
                          {"local, two seats on one square", true, 1, 3, 7},
                          {"local, a stack", true, 0, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayedWithUndos played = playWithUndos(c.local, c.mode, c.players, c.seed);
        EXPECT_GT(played.relaid, 0);
        // The undos laid a square out as never moving would not: without them the rules reach
        // another order of its occupants.
        const app::LoadedTranscript without = loadText(withoutUndos(played.text));
        ASSERT_TRUE(without.fault);
        EXPECT_TRUE(without.fault->why.starts_with("square ")) << without.fault->why;
        const app::LoadedTranscript t = loadText(played.text);
        ASSERT_FALSE(t.fault) << app::describeFault("played", *t.fault);
        EXPECT_EQ(t.match.mode, c.mode);
        EXPECT_EQ(t.match.players, c.players);
        int undone = 0;
        for (const core::RecordedRoll& r : t.match.rolls)
            undone += r.undone.size();
        EXPECT_GT(undone, 0);
        // The rules reach the window's position at every roll, undo counters included.
        ASSERT_EQ(t.refereed.rolls.size(), played.atRolls.size());
        for (std::size_t i = 0; i < played.atRolls.size(); ++i)
            EXPECT_TRUE(t.refereed.rolls[i].rolled == played.atRolls[i])
                << "line " << t.match.rolls[i].line;
        EXPECT_TRUE(t.refereed.rolls.back().after.squares == played.last.squares);
        replayToEnd(t, false);
    }
}

// A line that takes back a move no one could have taken back, and what the refusal says.
struct BadUndo {
    const char* name;
    // The first roll line this picks is changed.
    bool (*picks)(const core::RecordedRoll&, const core::RefereedRoll&);
    nlohmann::json (*undone)(const core::RecordedRoll&);
    std::string (*says)(const core::RecordedRoll&);
};

int notMoveable(const core::RecordedRoll& r) {
    int k = 0;
    while (r.moveable.contains(k))
        ++k;
    return k;
}

TEST_F(ReplayViewerTest, AMoveTakenBackThatCouldNotBeIsRefusedAtItsLine) {
    const PlayedWithUndos played = playWithUndos(false, 1, 2, 6);
    const app::LoadedTranscript good = loadText(played.text);
    ASSERT_FALSE(good.fault);
    std::vector<std::string> lines;
    {
        std::istringstream in(played.text);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
    }
    using Roll = core::RecordedRoll;
    using Refereed = core::RefereedRoll;
    const BadUndo cases[] = {
        {"on a computer seat's line",
         [](const Roll& r, const Refereed&) { return r.ai && r.chosen >= 0; },
         [](const Roll& r) { return nlohmann::json::array({r.chosen}); },
         [](const Roll&) { return std::string("a move taken back on a computer seat's line"); }},
        {"a piece that could not move",
         [](const Roll& r, const Refereed&) {
             return !r.ai && !r.moveable.empty() && r.moveable.size() < core::kPiecesPerSeat;
         },
         [](const Roll& r) { return nlohmann::json::array({notMoveable(r)}); },
         [](const Roll& r) { return "piece " + std::to_string(notMoveable(r)) + " cannot move"; }},
        {"a roll without a move",
         [](const Roll& r, const Refereed&) { return !r.ai && r.moveable.empty(); },
         [](const Roll&) { return nlohmann::json::array({0}); },
         [](const Roll&) { return std::string("piece 0 cannot move to be taken back"); }},
        {"more undos than a match allows",
         [](const Roll& r, const Refereed&) { return !r.undone.empty(); },
         [](const Roll& r) {
             return nlohmann::json::array({r.undone[0], r.undone[0], r.undone[0]});
         },
         [](const Roll&) { return std::string("has no undo left"); }},
        {"a move to the finish",
         [](const Roll& r, const Refereed& ref) {
             return !r.ai && r.chosen >= 0 &&
                    ref.after.piece(r.seat, r.chosen).currentLocationIndex == core::kFinishIndex;
         },
         [](const Roll& r) { return nlohmann::json::array({r.chosen}); },
         [](const Roll& r) {
             return "the move of piece " + std::to_string(r.chosen) +
                    " reached the finish: it cannot be taken back";
         }},
        {"an empty list", [](const Roll& r, const Refereed&) { return !r.ai && r.chosen >= 0; },
         [](const Roll&) { return nlohmann::json::array(); },
         [](const Roll&) { return std::string("\"undone\" lists no piece"); }},
        {"not a list", [](const Roll& r, const Refereed&) { return !r.ai; },
         [](const Roll&) { return nlohmann::json("0"); },
         [](const Roll&) { return std::string("\"undone\" is not a list"); }},
        {"no piece", [](const Roll& r, const Refereed&) { return !r.ai; },
         [](const Roll&) { return nlohmann::json::array({4}); },
         [](const Roll&) { return std::string("\"undone\" holds 4"); }},
    };
    for (const BadUndo& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t at = 0;
        while (at < good.match.rolls.size() &&
               !c.picks(good.match.rolls[at], good.refereed.rolls[at]))
            ++at;
        ASSERT_LT(at, good.match.rolls.size());
        const Roll& r = good.match.rolls[at];
        std::vector<std::string> changed = lines;
        nlohmann::json line = nlohmann::json::parse(changed[static_cast<std::size_t>(r.line - 1)]);
        line["undone"] = c.undone(r);
        changed[static_cast<std::size_t>(r.line - 1)] = line.dump();
        std::string text;
        for (const std::string& l : changed)
            text += l + '\n';
        const app::LoadedTranscript t = loadText(text);
        ASSERT_TRUE(t.fault);
        EXPECT_EQ(t.fault->line, r.line) << t.fault->why;
        EXPECT_NE(t.fault->why.find(c.says(r)), std::string::npos) << t.fault->why;
    }
}

// A person who leaves the match mid-turn: the transcript keeps it up to the action before the
// roll left unplayed, and it referees to the window's position at every roll kept.
TEST_F(ReplayViewerTest, AMatchLeftBeforeARollsMoveIsKeptUpToTheActionBeforeIt) {
    struct Case {
        const char* name;
        bool takeBack;  // the move is made and taken back before leaving
    };
    const Case cases[] = {{"pieces waiting for a tap", false}, {"a move just taken back", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const std::string file = (folder.path() / "left.jsonl").string();
        PositionLog log;
        {
            app::Game game(app::Game::Options{11});
            app::WindowTranscript writer(game, file, 11);
            match::GameManager& gm = game.gameManager();
            gm.driver().watch(&log);
            gm.undoOnOff = 1;
            startFromTheMenus(game, true, 1, 2);
            // A few rolls in, the first that offers two pieces or more is left unplayed.
            for (bool leave = false; !leave;) {
                ASSERT_TRUE(game.engine().runUntil(
                    [&] {
                        return testing_support::diceEnabled(gm) || gm.undoWindowOpen ||
                               !testing_support::tappablePieces(gm).empty();
                    },
                    kMatchBound, true));
                const std::vector<board::Piece*> pieces = testing_support::tappablePieces(gm);
                if (testing_support::diceEnabled(gm)) {
                    gm.Dice->button->invoke();
                } else if (gm.undoWindowOpen) {
                    if (c.takeBack && log.atRolls.size() > 6) {
                        gm.isPlayerCanUndo(gm.colourOf(gm.currentPlayerIndex));
                        ASSERT_TRUE(gm.Undo);
                        leave = true;
                    } else {
                        ASSERT_TRUE(game.engine().runUntil([&] { return !gm.undoWindowOpen; },
                                                           kMatchBound, true));
                    }
                } else if (!c.takeBack && pieces.size() > 1 && log.atRolls.size() > 6) {
                    leave = true;
                } else {
                    pieces.front()->element().button->invoke();
                }
            }
            gm.driver().unwatch(&log);
        }
        const app::LoadedTranscript t = app::loadTranscriptFile(file, std::nullopt);
        ASSERT_FALSE(t.fault) << app::describeFault(file, *t.fault);
        EXPECT_EQ(t.match.winner, -1);
        ASSERT_EQ(t.refereed.rolls.size() + 1, log.atRolls.size());
        for (std::size_t i = 0; i < t.refereed.rolls.size(); ++i)
            EXPECT_TRUE(t.refereed.rolls[i].rolled == log.atRolls[i])
                << "line " << t.match.rolls[i].line;
    }
}

}  // namespace
