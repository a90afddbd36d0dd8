#pragma once
// The real scene and managers on a virtual clock with a seeded random source and an in-memory
// store; plays by pressing the buttons a person would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Game.h"
#include "board/Piece.h"
#include "board/Player.h"
#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "ui/UIManager.h"

namespace testing_match {

class MatchFixture : public ::testing::Test {
  protected:
    void SetUp() override { makeGame(1); }
    void TearDown() override {
        game.reset();
        platform::KeyValueStore::install(nullptr);
        platform::App::setInternetReachable(std::nullopt);
    }

    void makeGame(std::uint64_t seed) {
        game.reset();
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        platform::App::setInternetReachable(false);
        game = std::make_unique<app::Game>(app::Game::Options{seed});
    }

    match::GameManager& gm() { return game->gameManager(); }
    ui::UIManager& ui() { return game->uiManager(); }
    platform::Engine& engine() { return game->engine(); }
    board::Player& seat(int s) { return *gm().players[static_cast<std::size_t>(s)]; }
    board::Piece& piece(int s, int k) { return *seat(s).pieces[static_cast<std::size_t>(k)]; }

    void startAI(int mode, int players, int colour = 0) {
        gm().GameMode = mode;
        gm().PlayerCount = players;
        gm().startGameWithAI(colour);
    }
    void startLocal(int mode, int players) {
        gm().GameMode = mode;
        gm().PlayerCount = players;
        gm().startGameLocal(0);
    }

    bool diceEnabled() { return gm().Dice->button->enabled && gm().Dice->activeInHierarchy(); }
    bool pressDice() { return platform::press(*gm().Dice); }
    bool tap(board::Piece& p) { return platform::press(p.element()); }
    bool tapSquare(platform::Element& sq) { return platform::press(sq); }

    // Advances until `done` or `seconds` of virtual time pass.
    bool runUntil(const std::function<bool()>& done, double seconds = 30, bool fastForward = true) {
        return engine().runUntil(done, seconds, fastForward);
    }
    void advance(double seconds, bool fastForward = true) {
        engine().advance(seconds, fastForward);
    }

    // The enabled piece buttons of the seat on turn.
    std::vector<board::Piece*> tappable() {
        std::vector<board::Piece*> out;
        if (!gm().matchRunning()) return out;
        for (auto* p : gm().currentPlayer().pieces)
            if (p->element().button->enabled) out.push_back(p);
        return out;
    }

    // Waits for the human to be asked something: the dice or a choice of piece.
    bool waitForHuman(double seconds = 60) {
        return runUntil([&] { return gm().GameEnd || diceEnabled() || !tappable().empty(); },
                        seconds);
    }

    // Plays the match to its end with `choose` picking among the tappable pieces.
    bool playToEnd(const std::function<board::Piece*(std::vector<board::Piece*>&)>& choose,
                   double maxSeconds = 7200, bool fastForward = true) {
        const double end = engine().time() + maxSeconds;
        while (!gm().GameEnd && engine().time() < end) {
            if (!engine().runUntil(
                    [&] { return gm().GameEnd || diceEnabled() || !tappable().empty(); },
                    end - engine().time(), fastForward))
                break;
            if (gm().GameEnd) break;
            auto options = tappable();
            if (!options.empty() && !diceEnabled()) {
                tap(*choose(options));
            } else if (diceEnabled()) {
                pressDice();
            }
            engine().step();
        }
        return gm().GameEnd;
    }

    std::unique_ptr<app::Game> game;
};

inline board::Piece* firstChoice(std::vector<board::Piece*>& options) {
    return options.front();
}

}  // namespace testing_match
