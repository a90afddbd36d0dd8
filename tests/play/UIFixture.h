#pragma once
// The whole game started as Game starts it, on a virtual clock with a seeded random source, an
// in-memory store (or a given one) and a silent audio device; driven by the presses a person
// gives and by the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "game/CoinWallet.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/Player.h"
#include "localization/Localization.h"
#include "screens/AudioManager.h"
#include "screens/UIManager.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"
#include "store/SqliteStore.h"
#include "support/CaseNames.h"
#include "support/MatchQueries.h"

namespace testing_ui {

using platform::Element;

using testing_support::PrintTo;  // table cases print as their name

class UIFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto device = std::make_unique<platform::SilentAudioDevice>();
        audioDevice = device.get();
        previousDevice_ = platform::AudioDevice::install(std::move(device));
        platform::App::setInternetReachable(false);
        platform::App::resetQuit();
        useStore(std::make_unique<platform::MemoryStore>());
    }
    void TearDown() override {
        game.reset();
        platform::KeyValueStore::install(nullptr);
        platform::AudioDevice::install(std::move(previousDevice_));
        platform::App::setInternetReachable(std::nullopt);
        platform::App::resetQuit();
    }

    // Installs `store` for the next start; the game is not started.
    void useStore(std::unique_ptr<platform::KeyValueStore> store) {
        game.reset();
        platform::KeyValueStore::install(std::move(store));
    }
    // The store in `file`, as the next run opens it: the one before is closed first, so every
    // write it took is in the file.
    void useStoreIn(const std::filesystem::path& file) {
        useStore(nullptr);
        useStore(platform::SqliteStore::open(file));
    }
    platform::KeyValueStore& store() { return platform::KeyValueStore::current(); }

    // Starts the game as the application does.
    void start(std::uint64_t seed = 1,
               localization::SystemLanguage language = localization::SystemLanguage::English) {
        game.reset();
        game = std::make_unique<app::Game>(app::Game::Options{seed, language});
    }

    match::GameManager& gm() { return game->gameManager(); }
    ui::UIManager& ui() { return game->uiManager(); }
    ui::AudioManager& audio() { return game->audio(); }
    platform::Engine& engine() { return game->engine(); }

    // The element at a path of names below the canvas, such as "Settings/Content/CloseButton".
    Element& at(const std::string& path) {
        Element* e = game->canvas().findPath(path);
        if (e == nullptr) throw std::runtime_error("no element at " + path);
        return *e;
    }
    // A person's press, then one frame so that what it started gets going.
    bool press(const std::string& path) { return pressElement(at(path)); }
    bool pressElement(Element& e) {
        const bool taken = platform::press(e);
        engine().step();
        return taken;
    }
    void backKey() {
        platform::App::pressBackKey();
        engine().step();
    }
    void advance(double seconds) { engine().advance(seconds, true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine().step();
    }

    static bool shown(const Element* e) { return e != nullptr && e->activeInHierarchy(); }
    static std::string text(const Element* e) {
        return e != nullptr && e->label ? e->label->text : std::string("<no label>");
    }
    static std::string field(const Element* e) {
        return e != nullptr && e->input ? e->input->text : std::string("<no field>");
    }
    // The back-key panels on screen, by name, in scene order.
    std::vector<std::string> openPanels() {
        std::vector<std::string> names;
        for (Element* p : platform::findAllByTag(game->canvas(), "panel"))
            if (p->activeInHierarchy()) names.push_back(p->name);
        return names;
    }
    std::size_t klons() { return platform::findAllByTag(engine().root(), "klon").size(); }
    // The match's seats and their pieces are its "klon" objects.
    std::size_t seatObjects() {
        std::size_t n = 0;
        for (Element* e : platform::findAllByTag(engine().root(), "klon"))
            n += e->behaviour<board::Player>() != nullptr;
        return n;
    }
    std::size_t piecesOnBoard() {
        std::size_t n = 0;
        for (Element* e : platform::findAllByTag(engine().root(), "klon"))
            if (auto* p = e->behaviour<board::Player>()) n += p->pieces.size();
        return n;
    }
    std::size_t clicks() const { return audioDevice->count("click"); }

    // The menus to a match against the computer; every press must be taken.
    void startComputerMatch(int mode, int players, int colour) {
        ASSERT_TRUE(press("StartGame/Content/ComputerButton"));
        static const char* kModes[] = {"QuickButton", "ClassicButton", "MasterButton"};
        ASSERT_TRUE(press(std::string("GameModeSelector/Content/") + kModes[mode]));
        static const char* kCounts[] = {"TwoButton", "ThreeButton", "FourButton"};
        ASSERT_TRUE(press(std::string("AINumberOfPlayers/Content/") + kCounts[players - 2]));
        static const char* kColours[] = {"RedButton", "GreenButton", "YellowButton", "BlueButton"};
        ASSERT_TRUE(press(std::string("selectColor/Content/") + kColours[colour]));
    }
    // The menus to a local match; the count is pressed unless 0.
    void startLocalMatch(int mode, int players) {
        ASSERT_TRUE(press("StartGame/Content/LocalButton"));
        static const char* kModes[] = {"QuickButton", "ClassicButton", "MasterButton"};
        ASSERT_TRUE(press(std::string("GameModeSelector/Content/") + kModes[mode]));
        static const char* kCounts[] = {"TwoButton", "ThreeButton", "FourButton"};
        if (players != 0) {
            ASSERT_TRUE(press(std::string("Local/Content/") + kCounts[players - 2]));
        }
        ASSERT_TRUE(press("Local/Content/StartButton"));
    }

    // The seat on turn has reached the target of its mode: the match ends as a finish ends it.
    void endMatchWithWinner(int seat) {
        gm().currentPlayerIndex = seat;
        static constexpr int kNeeded[3] = {1, 2, 4};
        gm().currentPlayer().PiecesInLastPoint = kNeeded[gm().GameMode] - 1;
        core::finish(gm().position());
        gm().isGameOver();
    }

    bool matchEnded() { return gm().stats.winner >= 0; }
    bool diceEnabled() { return testing_support::diceEnabled(gm()); }
    std::vector<board::Piece*> tappable() { return testing_support::tappablePieces(gm()); }
    // Plays the human seats by pressing the dice and the first tappable piece until the match
    // ends (or `stop` holds); computer seats play themselves.
    bool playByPresses(double maxSeconds = 7200, const std::function<bool()>& stop = {}) {
        const double end = engine().time() + maxSeconds;
        while (!matchEnded() && !(stop && stop()) && engine().time() < end) {
            if (!engine().runUntil(
                    [&] { return matchEnded() || diceEnabled() || !tappable().empty(); },
                    end - engine().time(), true))
                break;
            if (matchEnded()) break;
            auto options = tappable();
            if (!options.empty() && !diceEnabled())
                platform::press(options.front()->element());
            else if (diceEnabled())
                platform::press(*gm().Dice);
            engine().step();
        }
        return matchEnded();
    }

    platform::SilentAudioDevice* audioDevice = nullptr;
    std::unique_ptr<app::Game> game;

  private:
    std::unique_ptr<platform::AudioDevice> previousDevice_;
};

}  // namespace testing_ui
