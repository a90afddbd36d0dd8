// Match setup: the seats in play, the mode's starting layout, and a setup over a running match
// starting from a cleared controller.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "game/CoinWallet.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

struct LayoutCase {
    const char* name;
    bool local;
    int mode;
    int players;
    int colour;
    std::vector<int> inPlay;
    int onStart;  // pieces of each seat in play placed on its start square
};
class Layout : public MatchFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, SeatsAndStartingPositionsFollowModeAndPlayerCount) {
    const LayoutCase& c = GetParam();
    if (c.local)
        startLocal(c.mode, c.players);
    else
        startAI(c.mode, c.players, c.colour);
    ASSERT_EQ(gm().players.size(), 4u);
    EXPECT_EQ(gm().DiceMode, c.mode == 1 ? 1 : 0);
    EXPECT_EQ(gm().UserMode, c.local ? 0 : 1);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("seat " + std::to_string(s));
        const bool inPlay = std::count(c.inPlay.begin(), c.inPlay.end(), s) == 1;
        EXPECT_EQ(seat(s).isActive, inPlay);
        EXPECT_EQ(seat(s).isAI, !c.local && s != 0);
        if (!inPlay) {
            EXPECT_TRUE(seat(s).pieces.empty());
            continue;
        }
        ASSERT_EQ(seat(s).pieces.size(), 4u);
        EXPECT_EQ(seat(s).PiecesInBase, 4 - c.onStart);
        const auto colour = static_cast<std::size_t>((c.colour + s) % 4);
        for (int k = 0; k < 4; ++k) {
            board::Piece& p = piece(s, k);
            EXPECT_EQ(p.startingPositionIndex, k);
            EXPECT_EQ(p.currentLocationIndex, k < c.onStart ? 4 : k);
            EXPECT_EQ(p.myPath, gm().PathList[static_cast<std::size_t>(s)]);
            EXPECT_EQ(p.baseSprite, seat(s).pieceSpriteList[colour]);
        }
    }
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
    EXPECT_EQ(gm().Board->rotation, 90.0f * static_cast<float>(c.colour));
    EXPECT_TRUE(diceEnabled()) << "seat 0 rolls first";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(LayoutCase{"QuickFourAI", false, 0, 4, 0, {0, 1, 2, 3}, 4},
                      LayoutCase{"ClassicThreeAIYellow", false, 1, 3, 2, {0, 2, 3}, 2},
                      LayoutCase{"MasterTwoAIBlue", false, 2, 2, 3, {0, 2}, 0},
                      LayoutCase{"QuickTwoLocal", true, 0, 2, 0, {0, 2}, 4},
                      LayoutCase{"ClassicFourLocal", true, 1, 4, 0, {0, 1, 2, 3}, 2},
                      LayoutCase{"MasterThreeLocal", true, 2, 3, 0, {0, 2, 3}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A match is set up from its value alone: the fields a menu once wrote play no part.
class SetupValue : public MatchFixture {};

TEST_F(SetupValue, AMatchIsSetUpFromItsValueAlone) {
    gm().GameMode = 0;
    gm().PlayerCount = 4;
    core::MatchSetup local;
    local.mode = 2;
    local.players = 3;
    local.againstComputer = false;
    local.names = {"Ann", "Bo", "Cy", "Dee"};
    gm().startMatch(local);
    EXPECT_EQ(gm().GameMode, 2);
    EXPECT_EQ(gm().PlayerCount, 3);
    EXPECT_EQ(gm().UserMode, 0);
    EXPECT_FALSE(seat(1).isActive);
    // The seats in play take the names in order; seat 1's label is hidden.
    EXPECT_EQ(gm().p1->label->text, "Ann");
    EXPECT_FALSE(gm().p2->activeSelf());
    EXPECT_EQ(gm().p3->label->text, "Bo");
    EXPECT_EQ(gm().p4->label->text, "Cy");
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());

    core::MatchSetup computer;
    computer.mode = 1;
    computer.players = 2;
    computer.colour = 3;
    gm().startMatch(computer);
    EXPECT_EQ(gm().GameMode, 1);
    EXPECT_EQ(gm().UserMode, 1);
    EXPECT_EQ(gm().PlayerchoosedColor, 3);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(seat(s).isActive, s == 0 || s == 2) << s;
        EXPECT_EQ(seat(s).isAI, s != 0) << s;
    }
    EXPECT_EQ(gm().p3->label->text, "Bot 1");
    EXPECT_FALSE(gm().p4->activeSelf());
}

// The computer seats show 75 % to 125 % of the human's balance, in steps of 5 %.
struct CoinsCase {
    const char* name;
    std::int32_t balance;
    int players;
    std::vector<int> seats;  // the computer seats shown, in order
};
class ComputerCoins : public MatchFixture, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(ComputerCoins, FollowTheBalanceWithinTheirRange) {
    const CoinsCase& c = GetParam();
    std::set<std::int32_t> seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        makeGame(seed);
        match::CoinWallet::writeBalance(c.balance);
        startAI(1, c.players);
        EXPECT_EQ(gm().userChip, c.balance);
        ASSERT_EQ(gm().aiCoinList.size(), c.seats.size());
        for (std::int32_t amount : gm().aiCoinList) {
            seen.insert(amount);
            const double share = c.balance == 0 ? 1.0 : static_cast<double>(amount) / c.balance;
            EXPECT_GE(share, 0.75 - 1e-9) << amount;
            EXPECT_TRUE(amount == std::numeric_limits<std::int32_t>::max() || share <= 1.25 + 1e-9)
                << amount;
        }
        for (int s : c.seats)
            EXPECT_FALSE(gm().avatarPart(s, 3).child(0)->label->text.empty()) << "seat " << s;
    }
    EXPECT_TRUE(c.balance == 0 || seen.size() > 1) << "the share is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerCoins,
    ::testing::Values(CoinsCase{"Nothing", 0, 4, {1, 2, 3}},
                      CoinsCase{"AThousand", 1000, 3, {2, 3}},
                      CoinsCase{
                          "NearTheLimit", std::numeric_limits<std::int32_t>::max(), 4, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the old match is when the next setup comes.
enum class Moment { WaitingForRoll, Walking, UndoWindow, CaptureChain };
struct RestartCase {
    const char* name;
    Moment moment;
};
class Restart : public MatchFixture, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, ANewSetupStartsFromAClearedController) {
    gm().undoOnOff = 1;
    startAI(2, 4, 1);
    moveTo(piece(0, 0), 20);
    moveOnto(piece(2, 0), 0, 26);
    moveTo(piece(0, 1), 30);
    relayout();
    switch (GetParam().moment) {
        case Moment::WaitingForRoll:
            break;
        case Moment::Walking:
            roll(2);
            ASSERT_TRUE(runUntil([&] { return tappable().size() == 2; }));
            tap(piece(0, 0));
            advance(0.3);
            break;
        case Moment::UndoWindow:
            roll(2);
            ASSERT_TRUE(runUntil([&] { return tappable().size() == 2; }));
            tap(piece(0, 0));
            ASSERT_TRUE(runUntil([&] { return gm().undoWindowOpen; }));
            break;
        case Moment::CaptureChain:
            roll(6);
            ASSERT_TRUE(runUntil([&] { return tappable().size() == 4; }));
            tap(piece(0, 0));
            ASSERT_TRUE(runUntil([&] { return !recorder->captures.empty(); }));
            advance(0.5);
            break;
    }
    const platform::Vec2 anchor1 = gm().path1, anchor2 = gm().path2;
    startLocal(1, 3);
    startLocal(0, 4);  // twice: anchors and rotation must not drift
    ASSERT_EQ(gm().players.size(), 4u);
    EXPECT_EQ(platform::findAllByTag(engine().root(), "klon").size(), 4u + 16u)
        << "four seats and the pieces of four seats in play";
    EXPECT_EQ(platform::findAllByTag(engine().root(), "piececounter").size(), 4u)
        << "one badge per start square";
    EXPECT_EQ(gm().Board->rotation, 0.0f);
    EXPECT_EQ(gm().dicePositions[1]->localPosition, (anchor1 - platform::Vec2{0, 12}));
    EXPECT_EQ(gm().dicePositions[2]->localPosition, (anchor2 - platform::Vec2{0, 12}));
    EXPECT_FALSE(gm().GameEnd || gm().Undo || gm().undoWindowOpen);
    EXPECT_EQ(gm().movedPiece, nullptr);
    EXPECT_EQ(gm().specialDiceCounter, 0);
    EXPECT_EQ(gm().currentPlayerIndex, 0);
    EXPECT_THAT(boardFaults(), ::testing::IsEmpty());
    // Nothing of the old match runs on: the new one plays to its end.
    ASSERT_TRUE(playToEnd(firstChoice));
    EXPECT_EQ(recorder->winners.size(), 1u);
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_THAT(atEnd->faults, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Restart,
                         ::testing::Values(RestartCase{"WaitingForRoll", Moment::WaitingForRoll},
                                           RestartCase{"Walking", Moment::Walking},
                                           RestartCase{"UndoWindow", Moment::UndoWindow},
                                           RestartCase{"CaptureChain", Moment::CaptureChain}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_match
