// A transcript's match replayed by the game itself, headless on the game's own clock: the board
// the scene shows at every roll is the transcript's position, the match ends as recorded, and the
// controls hold and release the clock move by move. A match a person plays with the window's
// transcript on is written so that it referees and replays the same way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
// may move, until the match ends.
void playAsAPerson(app::Game& game) {
    match::GameManager& gm = game.gameManager();
    bool ended = false;
    gm.onMatchEnded = [&ended](int) { ended = true; };
    while (!ended) {
        ASSERT_TRUE(game.engine().runUntil(
            [&] {
                return ended || (gm.matchRunning() && !gm.currentPlayer().isAI &&
                                 (testing_support::diceEnabled(gm) ||
                                  !testing_support::tappablePieces(gm).empty()));
            },
            kMatchBound, true));
        if (ended) break;
        if (testing_support::diceEnabled(gm))
            gm.Dice->button->invoke();
        else
            testing_support::tappablePieces(gm).front()->element().button->invoke();
    }
    gm.onMatchEnded = nullptr;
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
            ui::UIManager& ui = game.uiManager();
            game.gameManager().undoOnOff = 0;
            game.gameManager().GameMode = c.mode;
            game.gameManager().PlayerCount = c.players;
            if (c.local) {
                if (c.players == 3) ui.threePlayersButtonAction();
                ui.StartButtonAction();
            } else {
                ui.SelectColorButton(0);
            }
            playAsAPerson(game);
        }
        const app::LoadedTranscript t = app::loadTranscriptFile(file, std::nullopt);
        ASSERT_FALSE(t.fault) << app::describeFault(file, *t.fault);
        bool person = false;
        for (const core::RecordedRoll& r : t.match.rolls)
            person = person || r.policy == core::RecordedPolicy::Human;
        EXPECT_TRUE(person);
        replayToEnd(t, false);
    }
}

}  // namespace
