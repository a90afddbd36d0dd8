#pragma once
// The whole game started with its services over scriptable outside services (ad networks,
// analytics, leaderboard, tracking consent), online, on the virtual clock. The remote
// configuration is the document shipped with the game, read as the game reads it; a test may
// instead keep the mediation network off and start the direct network alone.
#include <chrono>
#include <memory>
#include <vector>

#include "UIFixture.h"
#include "engine/Settings.h"
#include "game/MatchObserver.h"
#include "net/Http.h"
#include "screens/WheelOfFortune.h"
#include "services/AdManager.h"
#include "services/CloudInfo.h"
#include "services/LeaderboardManager.h"
#include "services/ScriptedServices.h"

namespace testing_ui {

// Every roll of the match: the seat, the value and whether a video bought it.
class RollLog : public match::MatchObserver {
  public:
    struct Roll {
        int seat;
        int value;
        bool rewarded;
    };
    explicit RollLog(match::GameManager& gm) : gm_(gm) {}
    void rolled(bool rewarded, int, int) override {
        rolls.push_back({gm_.currentPlayerIndex, gm_.rolledDice, rewarded});
    }
    void handedOver() override { ++handOvers; }
    std::vector<Roll> rolls;
    int handOvers = 0;

  private:
    match::GameManager& gm_;
};

class OffersFixture : public UIFixture, protected testing_services::ScriptedServices {
  protected:
    enum class Networks { Both, DirectOnly };

    void SetUp() override {
        UIFixture::SetUp();
        platform::Settings::reset();
        platform::App::setInternetReachable(true);
        installScriptedServices();
    }
    void TearDown() override {
        if (game) game->gameManager().observer = nullptr;
        rollLog.reset();
        game.reset();
        removeOutsideServices();
        platform::Settings::reset();
        UIFixture::TearDown();
    }

    // Starts the game with its services and waits until the remote configuration has been read
    // (or has failed, for DirectOnly) and the networks it starts have answered.
    void startWithServices(Networks networks = Networks::Both, std::uint64_t seed = 1) {
        if (networks == Networks::DirectOnly) {
            ASSERT_TRUE(platform::Settings::set("remote.desktop_url",
                                                "file:///nonexistent/remote-config.json"));
        }
        game.reset();
        game = std::make_unique<app::Game>(
            app::Game::Options{seed, localization::SystemLanguage::English, true});
        rollLog = std::make_unique<RollLog>(gm());
        gm().observer = rollLog.get();
        // The download runs on its own thread; the bound is generous and never asserted.
        ASSERT_TRUE(platform::Http::waitIdle(std::chrono::minutes(3)));
        ASSERT_TRUE(engine().runUntil([&] { return cloud().isInfoLoaded; }, 1.0));
        if (networks == Networks::DirectOnly) ads().InitAds();
        frames(2);  // the direct network's initialisation answers in the next frame
        ASSERT_EQ(ads().IS_ADMOST_ACTIVE, networks == Networks::Both);
        ASSERT_TRUE(ads().hasRewardedVideoObject());
    }

    // The periodic request of the match controller loads the first video 5 s after the start.
    void waitForFirstVideo() {
        advance(6);
        ASSERT_TRUE(ads().isRewardedVideoReady());
    }

    // The viewer watches the video that is showing to its end, then it closes.
    void watchToTheEnd() {
        if (ads().IS_ADMOST_ACTIVE && mediation->videoShows > mediationShowsSeen_) {
            mediationShowsSeen_ = mediation->videoShows;
            mediation->completeVideo();
            mediation->dismissVideo();  // which requests the next one
        } else {
            ASSERT_NE(direct->rewarded(), nullptr);
            ASSERT_GT(direct->rewarded()->shows, directShowsSeen_) << "no direct video is showing";
            directShowsSeen_ = direct->rewarded()->shows;
            direct->rewarded()->earnReward();
            direct->rewarded()->close();
        }
        frames(2);
    }

    services::AdManager& ads() { return *game->services().ads; }
    services::CloudInfo& cloud() { return *game->services().cloud; }
    services::LeaderboardManager& board() { return *game->services().leaderboard; }
    ui::WheelOfFortune& wheel() { return game->wheel(); }

    board::Piece& piece(int seat, int k) {
        return *gm().players[static_cast<std::size_t>(seat)]->pieces[static_cast<std::size_t>(k)];
    }
    // Puts `p` on index `index` of its own path, keeping its seat's base count in step.
    void moveTo(board::Piece& p, int index) {
        board::Player& s = *gm().players[static_cast<std::size_t>(p.playerIndex)];
        if (index <= 3) index = p.startingPositionIndex;
        s.PiecesInBase += (index <= 3 ? 1 : 0) - (p.currentLocationIndex <= 3 ? 1 : 0);
        p.placeOn(*p.myPath[static_cast<std::size_t>(index)]);
        p.currentLocationIndex = index;
        gm().adoptScene();  // the match takes the board as arranged
    }
    // Puts `p` on the square that index `index` of seat `pathSeat`'s path names.
    void moveOnto(board::Piece& p, int pathSeat, int index) {
        const auto& target = gm().PathList[static_cast<std::size_t>(pathSeat)];
        const auto& own = gm().PathList[static_cast<std::size_t>(p.playerIndex)];
        for (int i = 4; i <= 61; ++i)
            if (own[static_cast<std::size_t>(i)] == target[static_cast<std::size_t>(index)])
                return moveTo(p, i);
        FAIL() << "square not on the piece's path";
    }
    void relayout() {
        for (board::Player* s : gm().players)
            for (board::Piece* p : s->pieces)
                p->newStack(p->currentLocationIndex);
    }
    bool humanToRoll() { return gm().currentPlayerIndex == 0 && diceEnabled(); }

    std::unique_ptr<RollLog> rollLog;

  private:
    int mediationShowsSeen_ = 0;
    int directShowsSeen_ = 0;
};

}  // namespace testing_ui
