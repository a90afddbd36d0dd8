// The window's main loop on SDL's dummy video driver: the real game runs to its screenshot and
// state dump; without any display the window is not opened.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/TempFolder.h"
#include "frontend/FrontEnd.h"
#include "game/GameManager.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"
#include "support/EnvVar.h"

namespace {

using namespace platform::sdl;

using testing_support::EnvVar;

struct GameRun {
    int rc = -1;
    double gameTime = 0;
};

// The real game in the window on the dummy driver, until it has written what `options` ask for.
GameRun runGame(const FrontEndOptions& options) {
    EnvVar video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    std::string why;
    auto frontEnd = FrontEnd::open(options, why);
    if (frontEnd == nullptr) {
        ADD_FAILURE() << why;
        return {};
    }
    frontEnd->installAudio();
    auto previousStore =
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
    platform::App::setInternetReachable(false);
    GameRun run;
    {
        app::Game game(app::Game::Options{3});
        run.rc = frontEnd->run(game.engine());
        run.gameTime = game.engine().time();
    }
    platform::App::setInternetReachable(std::nullopt);
    platform::KeyValueStore::install(std::move(previousStore));
    frontEnd.reset();  // the mixer and SDL go here
    return run;
}

TEST(FrontEnd, RunsTheGameToItsScreenshotAndState) {
    testing_support::TempFolder dir;
    FrontEndOptions options;
    options.screenshot = dir / "shot.bmp";
    options.state = dir / "state.json";
    options.after = 1.5;  // game seconds
    const GameRun run = runGame(options);
    EXPECT_EQ(run.rc, 0);
    EXPECT_GE(run.gameTime, 1.5);

    SDL_Surface* shot = SDL_LoadBMP(options.screenshot.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    SDL_FreeSurface(shot);

    std::ifstream in(options.state);
    const auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_GE(state["time"].get<double>(), 1.5);
    // The start screen over a match against the computer in red, as a new game starts.
    ASSERT_EQ(state["panels"].size(), 1u);
    EXPECT_EQ(state["panels"][0], "StartGame");
    EXPECT_EQ(state["match"]["running"], true);
    EXPECT_EQ(state["match"]["seats"][0]["colourName"], "red");
    bool computerButton = false;
    for (const auto& c : state["controls"])
        computerButton = computerButton || c["path"] == "StartGame/Content/ComputerButton";
    EXPECT_TRUE(computerButton);
    // Under the start screen the dice cannot be pressed.
    for (const auto& c : state["controls"])
        EXPECT_NE(c["name"], "Dice");
}

// A script asking for a screenshot or a state must learn that it did not get it.
TEST(FrontEnd, AScreenshotOrStateThatCannotBeWrittenFailsTheRun) {
    testing_support::TempFolder dir;
    for (bool shotFails : {true, false}) {
        SCOPED_TRACE(shotFails ? "screenshot" : "state");
        FrontEndOptions options;
        const auto missing = dir / "no such folder";
        options.screenshot = (shotFails ? missing : dir.path()) / "shot.bmp";
        options.state = (shotFails ? dir.path() : missing) / "state.json";
        EXPECT_EQ(runGame(options).rc, 1);
    }
}

TEST(FrontEnd, WithoutAnyDisplayTheWindowIsNotOpened) {
    EnvVar video("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr),
        wayland("WAYLAND_DISPLAY", nullptr);
    std::string why;
    EXPECT_EQ(FrontEnd::open({}, why), nullptr);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
}

}  // namespace
