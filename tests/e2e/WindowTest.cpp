// The real game in a real window under Xvfb: clicks through the menus to a Quick match against
// the computer with two players in red, rolls the dice, taps a moveable piece, and checks the
// state the game writes and a screenshot of its canvas.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/TempFolder.h"
#include "game/CoinWallet.h"
#include "game/SavedMatch.h"
#include "store/KeyValueStore.h"
#include "store/SqliteStore.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Waits follow the game's own progress: a state is awaited for this much of the game's time
// (which runs slower on a busy machine, frame by frame), never for a span of the wall clock.
constexpr double kGamePatience = 120.0;
// The last resort against a game that stopped running its frames at all: far beyond any slow
// machine, so it can only mean a hang.
constexpr auto kHang = std::chrono::minutes(15);

// Polls `done` every `every` until it holds; gives up only after kHang. Returns `done()`.
template <class Done>
bool pollUntil(Done done, std::chrono::milliseconds every) {
    const auto until = std::chrono::steady_clock::now() + kHang;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(every);
    }
    return true;
}

bool haveCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

fs::path gameBinary() {
    if (const char* b = std::getenv("LUDO_BINARY")) return b;
    // This test lives in <build>/tests, the game in <build>/src.
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "ludo";
}

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveCommand("xvfb-run") || !haveCommand("Xvfb"))
            GTEST_SKIP() << "xvfb-run is not installed";
        if (!haveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        binary_ = gameBinary();
        ASSERT_TRUE(fs::exists(binary_)) << binary_;
        state_ = dir_ / "state.json";
        shot_ = dir_ / "shot.bmp";
        launch();
    }
    void TearDown() override {
        if (launcher_ > 0) {
            if (game_ > 0) ::kill(game_, SIGTERM);
            if (!waitExit()) ::kill(-launcher_, SIGKILL);  // our own group
        }
    }

    // The language of the first run.
    virtual const char* language() const { return "en"; }

    void launch() {
        const fs::path envFile = dir_ / "env";
        // The shell records the game's pid and display, then becomes the game.
        const std::string script = "echo \"$$ $DISPLAY $XAUTHORITY\" > " + quote(envFile.string()) +
                                   "; exec \"$0\" \"$@\"";
        launcher_ = fork();
        ASSERT_GE(launcher_, 0);
        if (launcher_ == 0) {
            setpgid(0, 0);
            unsetenv("SDL_VIDEODRIVER");
            setenv("SDL_RENDER_DRIVER", "software", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // X11 libraries leak a little
            const std::string data = (dir_ / "data").string(), state = state_.string(),
                              shot = shot_.string(), bin = binary_.string();
            execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp", "sh",
                   "-c", script.c_str(), bin.c_str(), "--data-dir", data.c_str(), "--state",
                   state.c_str(), "--screenshot", shot.c_str(), "--on-signal", "--size", "540x960",
                   "--lang", language(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(launcher_, launcher_);
        pollUntil([&] { return !running() || (fs::exists(envFile) && fs::file_size(envFile) > 0); },
                  std::chrono::milliseconds(50));
        std::ifstream in(envFile);
        std::string display, auth;
        in >> game_ >> display >> auth;
        ASSERT_GT(game_, 0) << "the game did not start under xvfb-run";
        xenv_ = "DISPLAY=" + quote(display) + " XAUTHORITY=" + quote(auth) + " ";
        // The game writes its state once after its first frame: then it listens for signals.
        pollUntil([&] { return !running() || fs::exists(state_); }, std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(state_)) << "the game showed no first frame";
    }

    // Whether the game (its launcher) is still there.
    bool running() {
        if (launcher_ <= 0) return false;
        int status = 0;
        if (waitpid(launcher_, &status, WNOHANG) != launcher_) return true;
        launcher_ = 0;
        return false;
    }

    // Waits for the game to end; gives up only after kHang, which can only mean a hang.
    bool waitExit() {
        return pollUntil([&] { return !running(); }, std::chrono::milliseconds(50));
    }

    // Asks the running game for its state (and a screenshot) and reads it.
    json dump() {
        fs::remove(state_);
        fs::remove(shot_);
        ::kill(game_, SIGUSR1);
        // The game answers in its next frame, however long a frame takes.
        pollUntil([&] { return !running() || (fs::exists(state_) && fs::exists(shot_)); },
                  std::chrono::milliseconds(30));
        std::ifstream in(state_);
        json j = json::parse(in, nullptr, false);
        if (j.is_discarded()) ADD_FAILURE() << "no state from the game";
        return j;
    }

    // Dumps until `ok` holds, for at most kGamePatience of the game's time.
    json waitFor(const std::function<bool(const json&)>& ok, const std::string& what) {
        json j;
        std::optional<double> start;
        while (running()) {
            j = dump();
            if (j.is_discarded()) break;
            if (ok(j)) return j;
            const double now = j.value("time", 0.0);
            if (!start) start = now;
            if (now - *start > kGamePatience) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ADD_FAILURE() << "gave up waiting for " << what
                      << "; last state: " << j.dump().substr(0, 2000);
        return j;
    }

    void clickAt(double x, double y) {
        const std::string cmd = xenv_ +
                                "xdotool search --sync --name '^Ludo$' mousemove --window %1 " +
                                std::to_string(static_cast<int>(x)) + " " +
                                std::to_string(static_cast<int>(y)) + " click 1 >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // Clicks the control whose path ends with `path`; false when it is not on show.
    bool click(const json& state, const std::string& path) {
        for (const json& c : state["controls"]) {
            const std::string p = c["path"];
            if (p == path || p.ends_with("/" + path)) {
                clickAt(c["screenX"].get<double>(), c["screenY"].get<double>());
                return true;
            }
        }
        return false;
    }
    // The menus to a match against the computer, by clicks on the named buttons.
    void clickToComputerMatch(const std::string& mode, const std::string& count,
                              const std::string& colour) {
        json s =
            waitFor([](const json& j) { return panelShown(j, "StartGame"); }, "the start screen");
        ASSERT_TRUE(click(s, "StartGame/Content/ComputerButton"));
        s = waitFor([](const json& j) { return panelShown(j, "GameModeSelector"); },
                    "the mode menu");
        ASSERT_TRUE(click(s, "GameModeSelector/Content/" + mode));
        s = waitFor([](const json& j) { return panelShown(j, "AINumberOfPlayers"); },
                    "the player count menu");
        ASSERT_TRUE(click(s, "AINumberOfPlayers/Content/" + count));
        s = waitFor([](const json& j) { return panelShown(j, "selectColor"); }, "the colour menu");
        ASSERT_TRUE(click(s, "selectColor/Content/" + colour));
    }
    // From the start screen through the menus to a Quick match against the computer with two
    // players in red, declining the start-with-a-six offer if it comes first.
    void startQuickTwoSeatMatch(json& s) {
        clickToComputerMatch("QuickButton", "TwoButton", "RedButton");
        s = waitFor(
            [&](const json& j) {
                if (panelShown(j, "adPopup1")) click(j, "adPopup1/Content/NoButton");
                return j["panels"].empty() && j["match"]["running"] == true;
            },
            "the match screen");
    }
    // The human's turn: waits for it, rolls with a click on the dice and taps the first moveable
    // piece. Returns whether a tap moved a piece; `s` is the state once that move has ended.
    bool rollAndTap(json& s) {
        s = waitFor(
            [](const json& j) {
                return j["match"]["currentSeat"] == 0 && j["match"]["diceEnabled"] == true;
            },
            "the human's roll");
        const int rolls = s["match"]["rolls"];
        clickAt(s["match"]["dice"]["screenX"].get<double>(),
                s["match"]["dice"]["screenY"].get<double>());
        s = waitFor(
            [&](const json& j) {
                if (j["match"]["rolls"].get<int>() == rolls)
                    return false;  // the click has not rolled yet
                for (const json& p : j["match"]["seats"][0]["pieces"])
                    if (p["moveable"] == true) return true;
                return j["match"]["currentSeat"] != 0 || j["match"]["diceEnabled"] == true;
            },
            "the roll's outcome");
        const json* pick = nullptr;
        for (const json& p : s["match"]["seats"][0]["pieces"])
            if (p["moveable"] == true && pick == nullptr) pick = &p;
        if (pick == nullptr) return false;
        const int number = (*pick)["number"], from = (*pick)["index"];
        clickAt((*pick)["screenX"].get<double>(), (*pick)["screenY"].get<double>());
        s = waitFor(
            [&](const json& j) {
                return humanIndexes(j)[static_cast<std::size_t>(number - 1)] != from;
            },
            "the tapped piece to move");
        s = waitFor(
            [](const json& j) {
                return j["match"]["currentSeat"] != 0 || j["match"]["diceEnabled"] == true;
            },
            "the move to end");
        return true;
    }
    static bool panelShown(const json& s, const std::string& name) {
        for (const json& p : s["panels"])
            if (p == name) return true;
        return false;
    }
    static std::vector<int> humanIndexes(const json& s) {
        std::vector<int> out;
        for (const json& p : s["match"]["seats"][0]["pieces"])
            out.push_back(p["index"]);
        return out;
    }

    testing_support::TempFolder dir_;
    fs::path binary_, state_, shot_;
    pid_t launcher_ = 0, game_ = 0;
    std::string xenv_;
};

// The nearest of red, green, yellow, blue, or -1.
int seatColourAt(SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 px = 0;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(px, s->format, &r, &g, &b);
    static constexpr int kSeats[4][3] = {
        {229, 57, 53}, {67, 160, 71}, {251, 192, 45}, {30, 136, 229}};
    int best = -1, bestD = 60 * 60 * 3;
    for (int c = 0; c < 4; ++c) {
        const int d = (r - kSeats[c][0]) * (r - kSeats[c][0]) +
                      (g - kSeats[c][1]) * (g - kSeats[c][1]) +
                      (b - kSeats[c][2]) * (b - kSeats[c][2]);
        if (d < bestD) best = c, bestD = d;
    }
    return best;
}

TEST_F(Window, AQuickMatchAgainstTheComputerIsPlayedWithTheMouse) {
    json s = waitFor([](const json& j) { return panelShown(j, "StartGame"); }, "the start screen");
    startQuickTwoSeatMatch(s);
    const json& m = s["match"];
    ASSERT_EQ(m["mode"], 0);
    ASSERT_EQ(m["playerCount"], 2);
    ASSERT_EQ(m["chosenColour"], 0);
    ASSERT_EQ(m["seats"][0]["colourName"], "red");
    ASSERT_EQ(m["seats"][0]["ai"], false);
    ASSERT_EQ(m["seats"][2]["ai"], true);
    ASSERT_EQ(m["seats"][1]["active"], false);

    // Roll and tap until a tap has moved a piece and the turn has gone to the computer.
    bool tapped = false, passed = false;
    for (int turn = 0; turn < 30 && !(tapped && passed); ++turn) {
        if (!rollAndTap(s)) continue;  // no choice this time: the game moved or passed by itself
        tapped = true;
        passed = s["match"]["currentSeat"] == 2;
    }
    EXPECT_TRUE(tapped) << "no roll left a choice to tap";
    EXPECT_TRUE(passed) << "the turn never passed to the computer";

    // The canvas: the four bases in their corners and text on show.
    SDL_Surface* shot = SDL_LoadBMP(shot_.string().c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    // Canvas (x, y) is pixel (540 + x, 960 - y); the board spans 1000 units around the centre.
    EXPECT_EQ(seatColourAt(shot, 540 - 480, 960 + 300), 0);  // red, bottom-left
    EXPECT_EQ(seatColourAt(shot, 540 - 480, 960 - 300), 1);  // green, top-left
    EXPECT_EQ(seatColourAt(shot, 540 + 480, 960 - 300), 2);  // yellow, top-right
    EXPECT_EQ(seatColourAt(shot, 540 + 480, 960 + 300), 3);  // blue, bottom-right
    int bright = 0;
    std::string text;
    for (const json& l : s["labels"]) {
        if (l["text"] != "Player") continue;
        text = l["text"];
        const int cx = 540 + static_cast<int>(l["x"].get<double>()),
                  cy = 960 - static_cast<int>(l["y"].get<double>());
        for (int y = cy - 15; y <= cy + 15; ++y)
            for (int x = cx - 70; x <= cx + 70; ++x) {
                Uint8 r, g, b;
                Uint32 px = 0;
                std::memcpy(&px, static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 3,
                            3);
                SDL_GetRGB(px, shot->format, &r, &g, &b);
                bright += r > 200 && g > 200 && b > 200;
            }
    }
    SDL_FreeSurface(shot);
    EXPECT_EQ(text, "Player") << "the human's name label";
    EXPECT_GT(bright, 40) << "the name label's white letters";

    // A clean quit writes the state once more.
    fs::remove(state_);
    ::kill(game_, SIGTERM);
    EXPECT_TRUE(waitExit());
    std::ifstream in(state_);
    EXPECT_FALSE(json::parse(in, nullptr, false).is_discarded());
}

static bool labelShown(const json& s, const std::string& text) {
    for (const json& l : s["labels"])
        if (l["text"] == text) return true;
    return false;
}

// The Opponents preference set to Expert in the settings: a match against the computer runs
// with it, and the computer seat moves its pieces between the human's turns.
TEST_F(Window, AMatchAgainstExpertOpponentsRuns) {
    json s = waitFor([](const json& j) { return panelShown(j, "StartGame"); }, "the start screen");
    ASSERT_TRUE(click(s, "StartGame/Content/SettingsButton"));
    s = waitFor([](const json& j) { return panelShown(j, "Settings"); }, "the settings");
    ASSERT_TRUE(labelShown(s, "Standard"));
    ASSERT_TRUE(click(s, "Settings/Content/OpponentsButton"));
    s = waitFor([](const json& j) { return labelShown(j, "Expert"); }, "the Expert setting");
    ASSERT_TRUE(click(s, "Settings/Content/CloseButton"));
    s = waitFor([](const json& j) { return !panelShown(j, "Settings"); }, "the settings to close");
    startQuickTwoSeatMatch(s);
    EXPECT_EQ(s["match"]["opponents"], "expert");

    // The computer's pieces (all on the board in Quick) change between two of the human's turns.
    auto computerIndexes = [](const json& j) {
        std::vector<int> out;
        for (const json& p : j["match"]["seats"][2]["pieces"])
            out.push_back(p["index"]);
        return out;
    };
    bool computerMoved = false;
    for (int turn = 0; turn < 30 && !computerMoved; ++turn) {
        const std::vector<int> before = computerIndexes(s);
        rollAndTap(s);
        s = waitFor(
            [](const json& j) {
                return j["match"]["GameEnd"] == true ||
                       (j["match"]["currentSeat"] == 0 && j["match"]["diceEnabled"] == true);
            },
            "the human's next turn");
        if (s["match"]["GameEnd"] == true) break;
        computerMoved = computerIndexes(s) != before;
    }
    EXPECT_TRUE(computerMoved) << "the Expert computer seat never moved";
    EXPECT_EQ(s["match"]["opponents"], "expert");
}

TEST_F(Window, AFourPlayerLocalGameIsSetUpAndRolledWithTheMouse) {
    json s = waitFor([](const json& j) { return panelShown(j, "StartGame"); }, "the start screen");
    ASSERT_TRUE(click(s, "StartGame/Content/LocalButton"));
    s = waitFor([](const json& j) { return panelShown(j, "GameModeSelector"); }, "the mode menu");
    ASSERT_TRUE(click(s, "GameModeSelector/Content/ClassicButton"));
    s = waitFor([](const json& j) { return panelShown(j, "Local"); }, "the local tab");
    ASSERT_TRUE(click(s, "Local/Content/FourButton"));
    s = dump();
    ASSERT_TRUE(click(s, "Local/Content/StartButton"));
    s = waitFor([](const json& j) { return j["panels"].empty() && j["match"]["running"] == true; },
                "the local match");
    const json& m = s["match"];
    EXPECT_EQ(m["mode"], 1);
    EXPECT_EQ(m["playerCount"], 4);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(m["seats"][seat]["ai"], false) << "seat " << seat;
        EXPECT_EQ(m["seats"][seat]["active"], true) << "seat " << seat;
    }
    // Every seat names its player; a roll follows a click on the dice.
    for (const char* name : {"Player 1", "Player 2", "Player 3", "Player 4"})
        EXPECT_TRUE(labelShown(s, name)) << name;
    const int rolls = m["rolls"];
    s = waitFor([](const json& j) { return j["match"]["diceEnabled"] == true; }, "the dice");
    clickAt(s["match"]["dice"]["screenX"].get<double>(),
            s["match"]["dice"]["screenY"].get<double>());
    waitFor([&](const json& j) { return j["match"]["rolls"].get<int>() > rolls; }, "the roll");
}

// The start-with-a-six offer of the house network, taken by clicks: the video card counts down,
// pays, is closed, and the first roll of the match is the six.
TEST_F(Window, TheStartWithASixOfferIsWatchedAndPaysASix) {
    json s = waitFor([](const json& j) { return panelShown(j, "StartGame"); }, "the start screen");
    ASSERT_TRUE(click(s, "StartGame/Content/ComputerButton"));
    s = waitFor([](const json& j) { return panelShown(j, "GameModeSelector"); }, "the mode menu");
    ASSERT_TRUE(click(s, "GameModeSelector/Content/ClassicButton"));
    s = waitFor([](const json& j) { return panelShown(j, "AINumberOfPlayers"); },
                "the player count menu");
    ASSERT_TRUE(click(s, "AINumberOfPlayers/Content/TwoButton"));
    s = waitFor([](const json& j) { return panelShown(j, "selectColor"); }, "the colour menu");
    // The game asks for its first rewarded video 5 s after start; the house network has it a
    // second later.
    s = waitFor([](const json& j) { return j["time"].get<double>() > 7.0; }, "a rewarded video");
    ASSERT_TRUE(click(s, "selectColor/Content/RedButton"));
    s = waitFor([](const json& j) { return panelShown(j, "adPopup1"); },
                "the start-with-a-six offer");
    EXPECT_EQ(s["match"]["rolls"], 0);
    EXPECT_EQ(s["match"]["diceEnabled"], false) << "the offer keeps the dice for itself";
    ASSERT_TRUE(click(s, "adPopup1/Content/WatchButton"));
    // The card closes by itself as the reward is paid, so the six is rolled in sight.
    s = waitFor([](const json& j) { return j["match"]["rolls"].get<int>() > 0; },
                "the rewarded roll");
    for (const json& c : s["controls"])
        EXPECT_FALSE(c["path"].get<std::string>().starts_with("HouseAdRewarded")) << c["path"];
    EXPECT_EQ(s["match"]["rolledDice"], 6);
    EXPECT_EQ(s["match"]["currentSeat"], 0);
    EXPECT_FALSE(panelShown(s, "adPopup1"));
}

// The game killed with SIGKILL at random moments of a match: every restart offers the match,
// Continue sets it up again and it goes on, and the balance stays what it was.
TEST_F(Window, AMatchKilledAtRandomMomentsGoesOnAfterContinue) {
    const fs::path storeFile = dir_ / "data" / platform::SqliteStore::kFileName;
    auto stopped = [&](int signal) {
        ::kill(game_, signal);
        ASSERT_TRUE(waitExit());
        fs::remove(state_);
        fs::remove(dir_ / "env");
    };
    // What the store holds while no game runs: the balance and the kept match.
    auto inStore = [&](std::optional<match::SavedMatch>& kept) {
        platform::KeyValueStore::install(platform::SqliteStore::open(storeFile));
        const std::int32_t balance = match::CoinWallet::readBalance();
        kept =
            match::SavedMatch::fromText(platform::KeyValueStore::current().GetString("SavedMatch"));
        platform::KeyValueStore::install(nullptr);
        return balance;
    };
    stopped(SIGTERM);
    platform::KeyValueStore::install(platform::SqliteStore::open(storeFile));
    match::CoinWallet::writeBalance(5000);
    platform::KeyValueStore::install(nullptr);
    launch();

    clickToComputerMatch("QuickButton", "TwoButton", "GreenButton");
    json s;

    std::mt19937 random(2027);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Play until the turn has come back to the human at least once, then a few more clicks.
        const int clicks = 2 + static_cast<int>(random() % 4);
        bool cameBack = false;
        for (int i = 0; i < 40 && (!cameBack || i < clicks); ++i) {
            s = waitFor(
                [&](const json& j) {
                    if (panelShown(j, "adPopup1")) click(j, "adPopup1/Content/NoButton");
                    if (j["match"]["GameEnd"] == true) return true;
                    for (const json& p : j["match"]["seats"][0]["pieces"])
                        if (p["moveable"] == true) return true;
                    return j["match"]["currentSeat"] == 0 && j["match"]["diceEnabled"] == true;
                },
                "the human's turn");
            ASSERT_NE(s["match"]["GameEnd"], true) << "the match should outlast the test";
            cameBack = cameBack || s["match"]["rolls"].get<int>() > 1;
            const json* pick = nullptr;
            for (const json& p : s["match"]["seats"][0]["pieces"])
                if (p["moveable"] == true && pick == nullptr) pick = &p;
            const json& at = pick != nullptr ? *pick : s["match"]["dice"];
            clickAt(at["screenX"].get<double>(), at["screenY"].get<double>());
        }
        // Killed at once, or a random moment of the game's time later, while what the last
        // click started is under way.
        const double span = static_cast<double>(random() % 600) / 1000.0;
        if (span > 0) {
            const double from = dump().value("time", 0.0);
            waitFor([&](const json& j) { return j.value("time", 0.0) >= from + span; },
                    "a moment of the game");
        }
        stopped(SIGKILL);
        std::optional<match::SavedMatch> kept;
        EXPECT_EQ(inStore(kept), 5000);
        ASSERT_TRUE(kept) << "a hand-over has passed: the match is kept";
        EXPECT_EQ(kept->PlayerchoosedColor, 1);

        launch();
        s = waitFor(
            [](const json& j) {
                for (const json& c : j["controls"])
                    if (c["path"].get<std::string>().ends_with("ContinueButton")) return true;
                return false;
            },
            "the Continue offer");
        ASSERT_TRUE(click(s, "StartGame/Content/ContinueButton"));
        // The seat on turn rolls: the computer by itself, the human at a click.
        s = waitFor(
            [&](const json& j) {
                if (!j["panels"].empty() || j["match"]["running"] != true) return false;
                if (j["match"]["currentSeat"] == 0 && j["match"]["diceEnabled"] == true &&
                    j["match"]["rolls"].get<int>() == kept->rolls)
                    clickAt(j["match"]["dice"]["screenX"].get<double>(),
                            j["match"]["dice"]["screenY"].get<double>());
                return j["match"]["rolls"].get<int>() > kept->rolls;
            },
            "the match going on");
        EXPECT_EQ(s["match"]["mode"], 0);
        EXPECT_EQ(s["match"]["playerCount"], 2);
        EXPECT_EQ(s["match"]["chosenColour"], 1);
    }
}

class WindowInTurkish : public Window {
  protected:
    const char* language() const override { return "tr"; }
};

TEST_F(WindowInTurkish, TheMenusAndTheMatchSpeakTurkish) {
    json s = waitFor([](const json& j) { return panelShown(j, "StartGame"); }, "the start screen");
    EXPECT_TRUE(labelShown(s, "Bilgisayar")) << "the computer button";
    EXPECT_TRUE(labelShown(s, "Lokal")) << "the local button";
    ASSERT_TRUE(click(s, "StartGame/Content/ComputerButton"));
    s = waitFor([](const json& j) { return panelShown(j, "GameModeSelector"); }, "the mode menu");
    ASSERT_TRUE(click(s, "GameModeSelector/Content/QuickButton"));
    s = waitFor([](const json& j) { return panelShown(j, "AINumberOfPlayers"); },
                "the player count menu");
    ASSERT_TRUE(click(s, "AINumberOfPlayers/Content/FourButton"));
    s = waitFor([](const json& j) { return panelShown(j, "selectColor"); }, "the colour menu");
    ASSERT_TRUE(click(s, "selectColor/Content/BlueButton"));
    s = waitFor(
        [&](const json& j) {
            if (panelShown(j, "adPopup1")) click(j, "adPopup1/Content/NoButton");
            return j["panels"].empty() && j["match"]["running"] == true;
        },
        "the match screen");
    EXPECT_EQ(s["match"]["chosenColour"], 3);
    EXPECT_TRUE(labelShown(s, "Oyuncu")) << "the default name in Turkish";
    EXPECT_TRUE(labelShown(s, "0,0B")) << "an empty balance in Turkish thousands";
}

// With no display at all the game says so and plays the headless demo match to its winner.
TEST(NoDisplay, PlaysTheHeadlessDemoAndExitsCleanly) {
    const fs::path binary = gameBinary();
    ASSERT_TRUE(fs::exists(binary)) << binary;
    testing_support::TempFolder dir;
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                            quote(binary.string()) + " --seed 5 --data-dir " +
                            quote((dir / "data").string()) + " 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;)
        text.append(buf, n);
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.substr(0, 2000);
    EXPECT_NE(text.find("no display"), std::string::npos);
    EXPECT_NE(text.find("rolls"), std::string::npos);
    EXPECT_NE(text.find(" wins"), std::string::npos);
}

}  // namespace
