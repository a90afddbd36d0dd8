// The four rewarded-video offers played end to end in matches against the computer, over the
// scriptable networks: the start with a six, the rewarded dice with banned faces, the free spin
// of the wheel and the double coins; and the pop-ups closed without a reward.
#include <algorithm>
#include <cmath>

#include "OffersFixture.h"
#include "engine/Log.h"
#include "standins/HouseAds.h"

namespace testing_ui {
namespace {

using testing_ui::PrintTo;

class Offers : public OffersFixture {
  protected:
    // A Quick match against one computer opponent, the start-with-a-six offer open.
    void startMatchWithOffer(Networks networks = Networks::Both) {
        startWithServices(networks);
        waitForFirstVideo();
        startComputerMatch(0, 2, 0);
        ASSERT_TRUE(shown(ui().adPopup1));
    }
    // As above with the offer refused: the human's first roll waits for the dice.
    void startMatchAndRefuseTheSix() {
        startMatchWithOffer();
        ASSERT_TRUE(press("adPopup1/Content/NoButton"));
        ASSERT_TRUE(diceEnabled());
    }
    std::vector<RollLog::Roll>& rolls() { return rollLog->rolls; }
    bool lastRollIs(int seat, int value, bool rewarded) {
        if (rolls().empty()) return false;
        const auto& r = rolls().back();
        return r.seat == seat && r.value == value && r.rewarded == rewarded;
    }
    bool pieceAt(int seat, int index) {
        const auto& pieces = gm().players[static_cast<std::size_t>(seat)]->pieces;
        return std::any_of(pieces.begin(), pieces.end(), [index](const board::Piece* p) {
            return p->currentLocationIndex == index;
        });
    }
};

// ---- start with a six ----

TEST_F(Offers, TheGameStartsTheNetworksFromTheShippedDocumentAndOffersTheSixOnceAVideoIsReady) {
    startWithServices();
    EXPECT_TRUE(mediation->started);
    EXPECT_EQ(mediation->config.rewardedIdAndroid, "house-rewarded");
    EXPECT_TRUE(board().isUserLoggedIn);
    EXPECT_TRUE(gm().matchRunning());  // the leaderboard's start left a match under the menus
    EXPECT_TRUE(shown(ui().StartGame));
    // No video was ready for that match: no offer, the dice free.
    EXPECT_FALSE(shown(ui().adPopup1));
    waitForFirstVideo();
    startComputerMatch(0, 2, 0);
    EXPECT_TRUE(shown(ui().adPopup1));
    EXPECT_FALSE(gm().Dice->button->enabled);
    // The setup asked for the next advertisements.
    EXPECT_GE(mediation->count("loadInterstitial"), 1u);
}

TEST_F(Offers, WatchingTheSixOfferRollsASixForTheHumansFirstTurn) {
    startMatchWithOffer();
    ASSERT_TRUE(press("adPopup1/Content/WatchButton"));
    EXPECT_EQ(mediation->videoShows, 1);
    EXPECT_TRUE(rolls().empty());  // nothing until the video has been watched
    watchToTheEnd();
    EXPECT_FALSE(shown(ui().adPopup1));
    EXPECT_TRUE(lastRollIs(0, 6, true));
    // Quick: all four pieces share the start square, so the six moves one of them at once.
    EXPECT_TRUE(engine().runUntil([&] { return pieceAt(0, 10); }, 10.0, true));
}

// A network that never fills: the controller keeps asking every 10 s, through the whole match
// (its cleared routines, automatic rolls and end) and after it.
TEST_F(Offers, WithoutAFillThePeriodicVideoRequestGoesOnThroughTheMatchAndAfterIt) {
    mediation->fillVideo = false;
    store().SetInt("AutoRoll", 1);
    startWithServices();
    startComputerMatch(0, 2, 0);
    const std::size_t atSetup = mediation->count("loadRewardedVideo");
    const double setupTime = engine().time();
    ASSERT_TRUE(playByPresses());
    const double played = engine().time() - setupTime;
    ASSERT_GT(played, 30.0);
    const auto duringMatch = mediation->count("loadRewardedVideo") - atSetup;
    EXPECT_GE(duringMatch, static_cast<std::size_t>(played / 10.0) - 1) << played << " s";
    advance(5);
    ASSERT_TRUE(gm().GameEnd);  // the finished match, behind its panel
    const std::size_t afterMatch = mediation->count("loadRewardedVideo");
    advance(30);
    EXPECT_GE(mediation->count("loadRewardedVideo") - afterMatch, 2u);
}

struct Refusal {
    const char* name;
    int autoRoll;
    bool rollsByItself;
};

class RefusingTheSix : public Offers, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusingTheSix, FreesTheDiceOrRollsByItselfWithAutomaticRolling) {
    store().SetInt("AutoRoll", GetParam().autoRoll);
    startMatchWithOffer();
    ASSERT_EQ(ui().AutoRoll, GetParam().autoRoll);
    ASSERT_TRUE(press("adPopup1/Content/NoButton"));
    EXPECT_FALSE(shown(ui().adPopup1));
    advance(0.5);
    if (GetParam().rollsByItself) {
        ASSERT_EQ(rolls().size(), 1u);
        EXPECT_EQ(rolls()[0].seat, 0);
        EXPECT_FALSE(rolls()[0].rewarded);
    } else {
        EXPECT_TRUE(rolls().empty());
        EXPECT_TRUE(diceEnabled());
        ASSERT_TRUE(pressElement(*gm().Dice));
        EXPECT_EQ(rolls().size(), 1u);
    }
    EXPECT_EQ(mediation->videoShows, 0);
}

INSTANTIATE_TEST_SUITE_P(AutoRoll, RefusingTheSix,
                         ::testing::Values(Refusal{"Off", 0, false}, Refusal{"On", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A direct-network video closed without its reward closes the offer; the human's first turn
// goes on with a press of the dice.
TEST_F(Offers, ADirectVideoClosedEarlyClosesTheSixOfferAndTheFirstTurnGoesOn) {
    startMatchWithOffer(Networks::DirectOnly);
    ASSERT_TRUE(press("adPopup1/Content/WatchButton"));
    ASSERT_EQ(direct->rewarded()->shows, 1);
    direct->rewarded()->close();
    frames(1);
    EXPECT_FALSE(shown(ui().adPopup1));
    EXPECT_TRUE(rolls().empty());
    ASSERT_TRUE(diceEnabled());
    ASSERT_TRUE(pressElement(*gm().Dice));
    ASSERT_EQ(rolls().size(), 1u);
    EXPECT_FALSE(rolls()[0].rewarded);
    // The turn is played out and handed on.
    EXPECT_TRUE(engine().runUntil([&] { return rollLog->handOvers > 0; }, 30.0, true));
}

TEST_F(Offers, ADirectVideoWatchedToTheEndRollsTheSixAndItsCloseLeavesTheRollAlone) {
    startMatchWithOffer(Networks::DirectOnly);
    ASSERT_TRUE(press("adPopup1/Content/WatchButton"));
    direct->rewarded()->earnReward();
    EXPECT_TRUE(lastRollIs(0, 6, true));
    direct->rewarded()->close();
    // The roll is under way: a press now would roll a second time.
    EXPECT_FALSE(gm().Dice->button->enabled);
    EXPECT_EQ(rolls().size(), 1u);
    EXPECT_TRUE(engine().runUntil([&] { return pieceAt(0, 10); }, 10.0, true));
}

// The back key under a full-screen video card must not answer the offer the video is for.
TEST_F(Offers, TheBackKeyIsIgnoredWhileAVideoCardCoversTheOffer) {
    startMatchWithOffer();
    Element* card = platform::HouseAdCards::openRewarded(
        5.0, [] {}, [] {});
    ASSERT_NE(card, nullptr);
    backKey();
    EXPECT_TRUE(shown(ui().adPopup1));
    EXPECT_FALSE(shown(ui().ExitGamePanel));
    ASSERT_TRUE(pressElement(*card->find("HouseAdClose")));
    frames(1);
    backKey();  // the card is gone: the key refuses the offer
    EXPECT_FALSE(shown(ui().adPopup1));
    EXPECT_TRUE(diceEnabled());
}

// ---- the rewarded dice ----

enum class Layout { Fresh, OneAndTwoBanned, AllBanned };

struct ChooserCase {
    const char* name;
    int players;
    Layout layout;
    std::vector<int> banned;
    int preselected;
};

class Chooser : public Offers, public ::testing::WithParamInterface<ChooserCase> {
  protected:
    void arrange(Layout layout) {
        switch (layout) {
            case Layout::Fresh:
                break;
            case Layout::OneAndTwoBanned:
                // One piece on the start square, one a square ahead and two on the square
                // after: a 2 from the start and a 1 from the next square land on the crowd.
                moveTo(piece(0, 1), 5);
                moveTo(piece(0, 2), 6);
                moveTo(piece(0, 3), 6);
                break;
            case Layout::AllBanned:
                // One human piece on the start square, the others in the base, and two
                // computer pieces on each of the six squares ahead of it.
                for (int k = 1; k < 4; ++k)
                    moveTo(piece(0, k), 0);
                for (int i = 0; i < 12; ++i)
                    moveOnto(piece(1 + i / 4, i % 4), 0, 5 + i / 2);
                break;
        }
        relayout();
    }
};

TEST_P(Chooser, DisablesTheBannedFacesPreselectsTheLowestAllowedAndRollsTheChoice) {
    const ChooserCase& c = GetParam();
    startWithServices();
    waitForFirstVideo();
    startComputerMatch(0, c.players, 0);
    ASSERT_TRUE(press("adPopup1/Content/NoButton"));
    ASSERT_TRUE(shown(gm().diceAdButton));
    EXPECT_EQ(text(gm().rewardedCounterObject->child(0)), "2");
    arrange(c.layout);

    ASSERT_TRUE(pressElement(*gm().diceAdButton));
    ASSERT_TRUE(shown(ui().adPopup2));
    ASSERT_TRUE(press("adPopup2/Content/WatchButton"));
    watchToTheEnd();

    EXPECT_FALSE(shown(ui().adPopup2));
    ASSERT_TRUE(shown(ui().rewardedPanel));
    EXPECT_EQ(gm().rewardedCounter, 1);
    EXPECT_EQ(text(gm().rewardedCounterObject->child(0)), "1");
    for (int v = 1; v <= 6; ++v) {
        const bool banned = std::count(c.banned.begin(), c.banned.end(), v) > 0;
        EXPECT_EQ(ui().dicePositions[static_cast<std::size_t>(v - 1)]->button->interactable,
                  !banned)
            << "face " << v;
    }
    EXPECT_EQ(ui().rewardedChoosedDice, c.preselected);
    // The roll button says what it does and shows the face it will roll.
    EXPECT_EQ(text(&at("rewardedPanel/Content/RollButton/Label")), "Continue");
    EXPECT_EQ(at("rewardedPanel/Content/RollButton/Face").picture->sprite,
              "dice_face_" + std::to_string(c.preselected));
    const auto& face = *ui().dicePositions[static_cast<std::size_t>(c.preselected - 1)];
    EXPECT_EQ(ui().RewardedChooseDice->localPosition.x, face.localPosition.x);
    EXPECT_EQ(ui().RewardedChooseDice->localPosition.y, face.localPosition.y);
    // A banned face takes no press.
    if (!c.banned.empty()) {
        EXPECT_FALSE(press("rewardedPanel/Content/Face" + std::to_string(c.banned.front())));
        EXPECT_EQ(ui().rewardedChoosedDice, c.preselected);
    }

    ASSERT_TRUE(press("rewardedPanel/Content/RollButton"));
    EXPECT_FALSE(shown(ui().rewardedPanel));
    EXPECT_TRUE(lastRollIs(0, c.preselected, true));
    EXPECT_EQ(rolls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Banned, Chooser,
    ::testing::Values(ChooserCase{"NothingBanned", 2, Layout::Fresh, {}, 1},
                      ChooserCase{"OneAndTwoBanned", 2, Layout::OneAndTwoBanned, {1, 2}, 3},
                      // The marker stays on the six it rests on in a fresh run.
                      ChooserCase{"AllBanned", 4, Layout::AllBanned, {1, 2, 3, 4, 5, 6}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offers, TheChosenFaceIsRolledAndTwoRewardsUseTheMatchsRewardedDiceUp) {
    startMatchAndRefuseTheSix();
    for (int reward = 1; reward <= 2; ++reward) {
        ASSERT_TRUE(pressElement(*gm().diceAdButton)) << reward;
        ASSERT_TRUE(press("adPopup2/Content/WatchButton"));
        watchToTheEnd();
        ASSERT_TRUE(shown(ui().rewardedPanel));
        ASSERT_TRUE(press("rewardedPanel/Content/Face" + std::to_string(reward + 3)));
        EXPECT_EQ(at("rewardedPanel/Content/RollButton/Face").picture->sprite,
                  "dice_face_" + std::to_string(reward + 3));
        ASSERT_TRUE(press("rewardedPanel/Content/RollButton"));
        EXPECT_TRUE(lastRollIs(0, reward + 3, true));
    }
    EXPECT_EQ(gm().rewardedCounter, 0);
    EXPECT_EQ(text(gm().rewardedCounterObject->child(0)), "0");
    // A video is ready again, yet the button opens nothing any more.
    ASSERT_TRUE(ads().isRewardedVideoReady());
    platform::press(*gm().diceAdButton);
    EXPECT_FALSE(shown(ui().adPopup2));
}

// A rewarded six rolls again; the button still shows one rewarded roll left, and it must take
// the press it invites.
TEST_F(Offers, AfterARewardedSixTheButtonWithItsLastRollLeftStillOpensThePopUp) {
    startMatchAndRefuseTheSix();
    ASSERT_TRUE(pressElement(*gm().diceAdButton));
    ASSERT_TRUE(press("adPopup2/Content/WatchButton"));
    watchToTheEnd();
    ASSERT_TRUE(press("rewardedPanel/Content/Face6"));
    ASSERT_TRUE(press("rewardedPanel/Content/RollButton"));
    ASSERT_TRUE(lastRollIs(0, 6, true));
    ASSERT_TRUE(engine().runUntil([&] { return humanToRoll() && pieceAt(0, 10); }, 30, true));
    ASSERT_TRUE(shown(gm().diceAdButton));
    EXPECT_EQ(text(gm().rewardedCounterObject->child(0)), "1");
    ASSERT_TRUE(ads().isRewardedVideoReady());
    EXPECT_TRUE(pressElement(*gm().diceAdButton));
    EXPECT_TRUE(shown(ui().adPopup2));
}

// ---- the pop-up closed without a reward ----

enum class Way { CloseButton, BackKey, DontShowAgain };

struct Closing {
    const char* name;
    Way way;
    bool buttonStaysHidden;
};

class ClosingThePopUp : public Offers, public ::testing::WithParamInterface<Closing> {
  protected:
    void closePopUp() {
        switch (GetParam().way) {
            case Way::CloseButton:
                ASSERT_TRUE(press("adPopup2/Content/CloseButton"));
                break;
            case Way::BackKey:
                backKey();
                break;
            case Way::DontShowAgain:
                ASSERT_TRUE(press("adPopup2/Content/DontShowAgain"));
                break;
        }
    }
};

// The pop-up was open when the human's move ended: the turn cycle held that hand-over back.
// Closing the pop-up must replay it, or the match stalls.
TEST_P(ClosingThePopUp, AfterTheMoveEndedReplaysTheHeldHandOver) {
    startMatchAndRefuseTheSix();
    ASSERT_TRUE(pressElement(*gm().Dice));
    ASSERT_TRUE(pressElement(*gm().diceAdButton));  // while the dice roll
    ASSERT_TRUE(shown(ui().adPopup2));
    advance(15);  // the forced move and the undo window are long over
    ASSERT_TRUE(gm().handOverHeld());
    EXPECT_EQ(rollLog->handOvers, 0);
    EXPECT_EQ(rolls().size(), 1u);

    closePopUp();
    EXPECT_FALSE(shown(ui().adPopup2));
    EXPECT_FALSE(gm().handOverHeld());
    EXPECT_GE(rollLog->handOvers, 1);  // nested ones pass the seats not in play
    // Play goes on until the human holds the dice again: after the computer's turn, or at
    // once when the held hand-over was a roll again after a six.
    ASSERT_TRUE(engine().runUntil([&] { return humanToRoll(); }, 60, true));
    const bool rolledAgain = rolls()[0].value == 6;
    const bool computerRolled = std::any_of(rolls().begin(), rolls().end(),
                                            [](const RollLog::Roll& r) { return r.seat == 2; });
    EXPECT_NE(rolledAgain, computerRolled);
    EXPECT_EQ(shown(gm().diceAdButton), !GetParam().buttonStaysHidden);
    EXPECT_EQ(gm().rewardedCounter, 2);
}

// Opened before the roll, nothing was held: closing leaves the human's turn as it was.
TEST_P(ClosingThePopUp, BeforeTheRollLeavesTheTurnToTheHuman) {
    startMatchAndRefuseTheSix();
    ASSERT_TRUE(pressElement(*gm().diceAdButton));
    closePopUp();
    frames(2);
    EXPECT_FALSE(shown(ui().adPopup2));
    EXPECT_EQ(rollLog->handOvers, 0);
    EXPECT_TRUE(rolls().empty());
    EXPECT_TRUE(humanToRoll());
    EXPECT_EQ(shown(gm().diceAdButton), !GetParam().buttonStaysHidden);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingThePopUp,
                         ::testing::Values(Closing{"CloseButton", Way::CloseButton, false},
                                           Closing{"BackKey", Way::BackKey, false},
                                           Closing{"DontShowAgain", Way::DontShowAgain, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reward came while the move was still going: the chooser is open when the move ends, and
// its roll must stay with the human rather than pass to the computer.
TEST_F(Offers, AChooserOpenWhenTheMoveEndsKeepsTheTurnForItsRoll) {
    startMatchAndRefuseTheSix();
    ASSERT_TRUE(pressElement(*gm().Dice));
    ASSERT_TRUE(pressElement(*gm().diceAdButton));
    ASSERT_TRUE(press("adPopup2/Content/WatchButton"));
    watchToTheEnd();
    ASSERT_TRUE(shown(ui().rewardedPanel));
    advance(15);
    EXPECT_TRUE(gm().handOverHeld());
    EXPECT_EQ(rolls().size(), 1u);
    ASSERT_TRUE(press("rewardedPanel/Content/Face1"));
    ASSERT_TRUE(press("rewardedPanel/Content/RollButton"));
    EXPECT_TRUE(lastRollIs(0, 1, true));
    EXPECT_FALSE(gm().handOverHeld());
    // The rewarded roll is played (a tap when more than one piece can go) and the turn moves on.
    const auto computerRolled = [&] {
        return std::any_of(rolls().begin(), rolls().end(), [](auto& r) { return r.seat == 2; });
    };
    ASSERT_TRUE(
        engine().runUntil([&] { return !tappable().empty() || computerRolled(); }, 10, true));
    if (!tappable().empty()) platform::press(tappable().front()->element());
    EXPECT_TRUE(engine().runUntil(computerRolled, 60, true));
}

// ---- the free spin and the double coins ----

class AtTheWin : public Offers {
  protected:
    // The human wins the match the offer was refused in; the balance before was `before`.
    void win(std::int32_t before = 1000) {
        match::CoinWallet::writeBalance(before);
        startMatchAndRefuseTheSix();
        ASSERT_EQ(gm().userChip, before);
        endMatchWithWinner(0);
    }
    // The points are computed: what the win earned before any multiplier.
    std::int32_t pointsShown() { return gm().earnedCoins; }
    void tally() { advance(2.0); }
};

TEST_F(AtTheWin, AVideoReadyOffersTheWheelInsteadOfThePoints) {
    win();
    EXPECT_TRUE(shown(ui().spinPanel));
    EXPECT_FALSE(shown(ui().WinAIPanel));
    EXPECT_EQ(mediation->interstitialShows, 1);
}

// The winning move ended under the rewarded-dice pop-up: the pop-up goes, so that the video
// watched for the wheel spins the wheel.
TEST_F(AtTheWin, ThePopUpLeftOpenAtTheWinGoesAndTheWheelGetsItsVideo) {
    startMatchAndRefuseTheSix();
    ASSERT_TRUE(pressElement(*gm().diceAdButton));
    ASSERT_TRUE(shown(ui().adPopup2));
    endMatchWithWinner(0);
    EXPECT_FALSE(shown(ui().adPopup2));
    ASSERT_TRUE(shown(ui().spinPanel));
    ASSERT_TRUE(press("spinPanel/Content/StartButton"));
    watchToTheEnd();
    EXPECT_TRUE(wheel().isWheelOfFortuneStarted);
    EXPECT_EQ(gm().rewardedCounter, 2);
}

TEST_F(AtTheWin, WithoutAVideoThePointsComeAtOnce) {
    mediation->fillVideo = false;
    startWithServices();
    startComputerMatch(0, 2, 0);
    ASSERT_FALSE(shown(ui().adPopup1));
    endMatchWithWinner(0);
    EXPECT_FALSE(shown(ui().spinPanel));
    EXPECT_TRUE(shown(ui().WinAIPanel));
}

TEST_F(AtTheWin, TheSpunMultiplierReachesTheStoredBalanceAndTheLeaderboardOnce) {
    win(1000);
    ASSERT_TRUE(press("spinPanel/Content/StartButton"));
    watchToTheEnd();
    ASSERT_TRUE(wheel().isWheelOfFortuneStarted);
    Element& next = at("spinPanel/Content/ContinueButton");
    ASSERT_TRUE(engine().runUntil([&] { return shown(&next); }, 20, true));
    const float m = wheel().resultvalue;
    EXPECT_EQ(gm().wheelMultiplier, m);
    EXPECT_NE(std::find(ui::kWheelMultipliers.begin(), ui::kWheelMultipliers.end(), m),
              ui::kWheelMultipliers.end());

    ASSERT_TRUE(pressElement(next));
    EXPECT_FALSE(shown(ui().spinPanel));
    const std::int32_t points = pointsShown();
    tally();
    const auto coins = static_cast<std::int32_t>(std::trunc(static_cast<double>(m) * points));
    EXPECT_EQ(gm().earnedCoins, coins);
    EXPECT_EQ(match::CoinWallet::readBalance(), 1000 + coins);
    EXPECT_EQ(leaderboard->reports, std::vector<std::int64_t>{1000 + coins});
    EXPECT_EQ(text(ui().multiplier), platform::formatFloat(m));
    // The wheel was spun in this match: no double-coins offer, though a video is ready.
    ASSERT_TRUE(ads().isRewardedVideoReady());
    EXPECT_FALSE(shown(ui().doubleCoinsButton));
    EXPECT_TRUE(wheel().isWheelSpinned);  // cleared with the match, when the panel is left
    ASSERT_TRUE(pressElement(at("WinAIPanel/Content/ContinueButton")));
    advance(1.2);
    EXPECT_FALSE(wheel().isWheelSpinned);
}

TEST_F(AtTheWin, RefusingTheWheelGivesThePlainPointsAndThenTheDoubleCoinsOnce) {
    win(1000);
    gm().wheelMultiplier = 3;  // left over from somewhere: refusing resets it
    ASSERT_TRUE(press("spinPanel/Content/NoButton"));
    EXPECT_FALSE(shown(ui().spinPanel));
    EXPECT_EQ(gm().wheelMultiplier, 1.0f);
    const std::int32_t points = pointsShown();
    tally();
    EXPECT_EQ(match::CoinWallet::readBalance(), 1000 + points);
    ASSERT_TRUE(shown(ui().doubleCoinsButton));

    ASSERT_TRUE(press("WinAIPanel/Content/DoubleCoinsButton"));
    watchToTheEnd();
    EXPECT_EQ(match::CoinWallet::readBalance(), 1000 + 2 * points);
    EXPECT_EQ(gm().earnedCoins, 2 * points);
    EXPECT_EQ(text(ui().WinAITotal), std::to_string(2 * points));
    EXPECT_FALSE(shown(ui().doubleCoinsButton));
    EXPECT_FALSE(press("WinAIPanel/Content/DoubleCoinsButton"));
    EXPECT_EQ(leaderboard->reports, (std::vector<std::int64_t>{1000 + points, 1000 + 2 * points}));
    // The panel closes to the start screen with the doubled balance kept.
    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    advance(1.5);
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_EQ(match::CoinWallet::readBalance(), 1000 + 2 * points);
}

// The first win offers the double coins and is left without taking them; the second win is
// made offline, or multiplied by the wheel: its panel must not offer them.
enum class SecondWin { Offline, WheelSpun };

struct TwoWins {
    const char* name;
    SecondWin second;
};

class TwoWinsInARow : public AtTheWin, public ::testing::WithParamInterface<TwoWins> {};

TEST_P(TwoWinsInARow, TheSecondWinPanelOffersNoDoubleCoins) {
    win(1000);
    ASSERT_TRUE(press("spinPanel/Content/NoButton"));
    tally();
    ASSERT_TRUE(shown(ui().doubleCoinsButton));
    ASSERT_TRUE(press("WinAIPanel/Content/ContinueButton"));
    advance(1.5);
    ASSERT_TRUE(shown(ui().StartGame));
    EXPECT_FALSE(shown(ui().doubleCoinsButton));

    startComputerMatch(0, 2, 0);
    ASSERT_TRUE(press("adPopup1/Content/NoButton"));
    if (GetParam().second == SecondWin::Offline) {
        platform::App::setInternetReachable(false);
        endMatchWithWinner(0);
        ASSERT_FALSE(shown(ui().spinPanel));
    } else {
        endMatchWithWinner(0);
        ASSERT_TRUE(press("spinPanel/Content/StartButton"));
        watchToTheEnd();
        Element& next = at("spinPanel/Content/ContinueButton");
        ASSERT_TRUE(engine().runUntil([&] { return shown(&next); }, 20, true));
        ASSERT_TRUE(pressElement(next));
    }
    tally();
    ASSERT_TRUE(shown(ui().WinAIPanel));
    EXPECT_FALSE(shown(ui().doubleCoinsButton));
    EXPECT_FALSE(press("WinAIPanel/Content/DoubleCoinsButton"));
}

INSTANTIATE_TEST_SUITE_P(Second, TwoWinsInARow,
                         ::testing::Values(TwoWins{"Offline", SecondWin::Offline},
                                           TwoWins{"WheelSpun", SecondWin::WheelSpun}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pause and the leaderboard button ----

TEST_F(Offers, ThePauseHidesTheBannerAndTheResumeShowsIt) {
    startWithServices();
    ASSERT_TRUE(mediation->bannerVisible);
    platform::LogCapture log;
    platform::App::setPaused(true);
    EXPECT_FALSE(mediation->bannerVisible);
    platform::App::setPaused(false);
    EXPECT_TRUE(mediation->bannerVisible);
    EXPECT_TRUE(log.contains("pause"));
    EXPECT_TRUE(log.contains("focus"));
}

TEST_F(Offers, TheLeaderboardButtonOpensTheServicesScreenOnceSignedIn) {
    leaderboard->signInSucceeds = false;
    startWithServices();
    ASSERT_FALSE(board().isUserLoggedIn);
    ui().ShowLeaderBoardButtonAction();  // signed out: a sign-in, no screen
    EXPECT_EQ(leaderboard->screens, 0);
    EXPECT_EQ(leaderboard->signIns, 2);
    leaderboard->signInSucceeds = true;  // the pending answer succeeds
    frames(2);
    ASSERT_TRUE(board().isUserLoggedIn);
    ui().ShowLeaderBoardButtonAction();
    EXPECT_EQ(leaderboard->screens, 1);
}

}  // namespace
}  // namespace testing_ui
