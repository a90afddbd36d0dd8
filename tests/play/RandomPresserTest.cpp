// Bad input: presses on any button at any moment, enabled or not, during seeded local matches.
// No sequence of presses may put a piece off its square, a count out of step with the pieces,
// offer a button out of turn, or stall the match.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"

namespace testing_match {
namespace {

using testing_match::PrintTo;

struct PresserCase {
    const char* name;
    int mode;
    int players;
    std::uint64_t seed;
    bool autoRoll;
};

class RandomPresser : public MatchFixture, public ::testing::WithParamInterface<PresserCase> {
  protected:
    // Every control of the match screen a person could press.
    std::vector<platform::Element*> buttons() {
        std::set<platform::Element*> squares;
        for (const auto& path : gm().PathList)
            squares.insert(path.begin(), path.end());
        std::vector<platform::Element*> out(squares.begin(), squares.end());
        out.push_back(gm().Dice);
        out.push_back(gm().diceAdButton);
        for (int colour = 0; colour < 4; ++colour) {
            out.push_back(&gm().avatarPart(colour, 1));
            out.push_back(&gm().avatarPart(colour, 2));
        }
        for (board::Player* s : gm().players)
            for (board::Piece* p : s->pieces)
                out.push_back(&p->element());
        return out;
    }
    static bool pressable(const platform::Element& e) {
        return e.activeInHierarchy() && e.button && e.button->enabled && e.button->interactable;
    }
    // What the enabled controls must agree with.
    std::vector<std::string> buttonFaults() {
        std::vector<std::string> faults;
        if (!gm().matchRunning()) return faults;
        bool anyPiece = false;
        for (std::size_t s = 0; s < gm().players.size(); ++s)
            for (board::Piece* p : gm().players[s]->pieces) {
                if (!p->element().button->enabled) continue;
                anyPiece = true;
                if (static_cast<int>(s) != gm().currentPlayerIndex)
                    faults.push_back("a piece of seat " + std::to_string(s) + " out of turn");
                if (!p->canMove) faults.push_back("an enabled piece that may not move");
            }
        if (anyPiece && diceEnabled()) faults.push_back("the dice while a piece is offered");
        for (const auto& path : gm().PathList)
            for (platform::Element* sq : path) {
                if (!sq->button->enabled) continue;
                bool offered = false;
                for (const auto& c : sq->children())
                    offered |= c->button && c->button->enabled;
                if (!offered) faults.push_back("square " + sq->name + " offers no piece");
            }
        return faults;
    }
};

TEST_P(RandomPresser, NoSequenceOfPressesBreaksTheBoardOrStallsTheMatch) {
    const PresserCase& c = GetParam();
    makeGame(c.seed);
    ui().AutoRoll = c.autoRoll ? 1 : 0;
    gm().undoOnOff = 1;
    startLocal(c.mode, c.players);
    const std::vector<platform::Element*> all = buttons();
    std::mt19937 rng(static_cast<std::uint32_t>(c.seed));
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };

    std::vector<std::string> faults;
    recorder->onHandOver = [&] {
        for (auto& f : boardFaults())
            faults.push_back("at a hand-over: " + f);
    };
    auto check = [&](const char* when) {
        if (!faults.empty() || ended()) return;
        for (auto& f : boardFaults(false))
            faults.push_back(std::string(when) + ": " + f);
        for (auto& f : buttonFaults())
            faults.push_back(std::string(when) + ": " + f);
    };
    int presses = 0, accepted = 0, undos = 0;
    auto undosLeft = [&] {
        int n = 0;
        for (board::Player* p : gm().players)
            n += p->undoCounter;
        return n;
    };
    const double limit = engine().time() + 4 * 3600;
    while (!ended() && faults.empty() && engine().time() < limit) {
        std::vector<platform::Element*> live;
        for (platform::Element* e : all)
            if (pressable(*e)) live.push_back(e);
        // Half the presses go to something that reacts, the rest anywhere; some come twice.
        platform::Element* target =
            !live.empty() && pick(2) == 0 ? live[pick(live.size())] : all[pick(all.size())];
        const int times = pick(4) == 0 ? 2 : 1;
        for (int i = 0; i < times; ++i) {
            ++presses;
            const int before = undosLeft();
            accepted += platform::press(*target) ? 1 : 0;
            undos += before - undosLeft();
            check("after a press");
        }
        for (std::size_t frames = pick(30); frames-- > 0 && !ended();) {
            engine().step();
            check("after a frame");
        }
    }
    EXPECT_THAT(faults, ::testing::IsEmpty());
    EXPECT_TRUE(ended()) << presses << " presses, " << accepted << " reached a control";
    EXPECT_GT(undos, 0) << "the presses reached the undo buttons inside a window";
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_THAT(atEnd->faults, ::testing::IsEmpty());
    static constexpr int kNeeded[3] = {1, 2, 4};
    EXPECT_EQ(atEnd->finished.at(static_cast<std::size_t>(atEnd->winner)), kNeeded[c.mode]);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomPresser,
                         ::testing::Values(PresserCase{"QuickFour", 0, 4, 11, false},
                                           PresserCase{"QuickTwoAuto", 0, 2, 12, true},
                                           PresserCase{"ClassicThree", 1, 3, 13, false},
                                           PresserCase{"ClassicFourAuto", 1, 4, 14, true},
                                           PresserCase{"MasterTwo", 2, 2, 15, false},
                                           PresserCase{"MasterThreeAuto", 2, 3, 16, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every press nobody should answer, on every frame of a match: the match plays exactly as it
// does without them.
class IgnoredPresses : public RandomPresser {};

TEST_F(IgnoredPresses, LeaveTheMatchExactlyAsItWouldHaveBeen) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<RollRecord> rolls[2];
        double endTime[2] = {-1, -1};
        int ignoredThatReached = 0;
        for (int disturbed = 0; disturbed < 2; ++disturbed) {
            makeGame(21);
            gm().undoOnOff = 1;
            ui().AutoRoll = 1;
            startLocal(mode, 4);
            const std::vector<platform::Element*> all = buttons();
            // The inputs the match is waiting for: the dice, the offered pieces and their
            // squares, the undo button of the seat on turn while its window is open.
            auto expected = [&](std::vector<const platform::Element*>& out) {
                out.clear();
                if (diceEnabled()) out.push_back(gm().Dice);
                for (board::Piece* p : tappable()) {
                    out.push_back(&p->element());
                    out.push_back(&p->square());
                }
                if (gm().undoWindowOpen)
                    out.push_back(&undoButton(gm().colourOf(gm().currentPlayerIndex)));
            };
            std::vector<const platform::Element*> waitingFor;
            const int callback = engine().addFrameCallback([&](double) {
                if (disturbed == 0 || !gm().matchRunning()) return;
                expected(waitingFor);
                for (platform::Element* e : all)
                    if (std::find(waitingFor.begin(), waitingFor.end(), e) == waitingFor.end())
                        ignoredThatReached += platform::press(*e) ? 1 : 0;
            });
            EXPECT_TRUE(playToEnd([](auto& options) { return options.back(); }, 7200, false));
            engine().removeCallback(callback);
            rolls[disturbed] = recorder->rolls;
            endTime[disturbed] = recorder->endTime;
        }
        EXPECT_GT(ignoredThatReached, 0) << "some ignored presses reached an enabled control";
        ASSERT_EQ(rolls[0].size(), rolls[1].size());
        for (std::size_t i = 0; i < rolls[0].size(); ++i)
            ASSERT_EQ(rolls[0][i], rolls[1][i]) << "roll " << i;
        EXPECT_EQ(endTime[0], endTime[1]);
    }
}

}  // namespace
}  // namespace testing_match
