// The bonus wheel on its panel: the result under the pointer with the nudge off a sector border,
// the slowing down on physics steps, a second start while spinning, the ring's ticking, the
// reset, the back key during a spin and the sector labels.
#include <cmath>

#include "UIFixture.h"
#include "engine/Log.h"
#include "screens/WheelOfFortune.h"

namespace testing_ui {
namespace {

using testing_ui::PrintTo;

class Wheel : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
    ui::WheelOfFortune& wheel() { return game->wheel(); }
    Element& disc() { return *wheel().wheelpanel; }
    Element& continueButton() { return at("spinPanel/Content/ContinueButton"); }
    // A spin from the open panel, as the reward of a watched video starts it.
    void spin() {
        ui().openSpinPanel();
        wheel().StartWheelOfFortune();
    }
    bool spinning() { return wheel().isWheelOfFortuneStarted; }
};

TEST_F(Wheel, TheSceneBuildsTenSectorsOf36DegreesLabelledWithTheirMultipliers) {
    ASSERT_EQ(wheel().items.size(), ui::kWheelMultipliers.size());
    ASSERT_EQ(wheel().itemsrotation.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(wheel().itemsrotation[i].first, 36.0f * static_cast<float>(i));
        EXPECT_EQ(wheel().itemsrotation[i].second, 36.0f * static_cast<float>(i + 1));
        EXPECT_EQ(wheel().wheelValues[i], ui::kWheelMultipliers[i]);
        EXPECT_EQ(text(wheel().items[i]->child(0)), ui::wheelSectorLabel(ui::kWheelMultipliers[i]));
        EXPECT_EQ(wheel().items[i]->parent(), &disc());
    }
    EXPECT_EQ(ui::wheelSectorLabel(1.5f), "×1.5");
    EXPECT_EQ(ui::wheelSectorLabel(2.0f), "×2");
    // Sector 0's label sits just clockwise of twelve o'clock, sector 9's just anticlockwise.
    EXPECT_GT(wheel().items[0]->localPosition.x, 0.0f);
    EXPECT_GT(wheel().items[0]->localPosition.y, 0.0f);
    EXPECT_LT(wheel().items[9]->localPosition.x, 0.0f);
    EXPECT_GT(wheel().items[9]->localPosition.y, 0.0f);
}

struct ResultCase {
    const char* name;
    float angle;      // the wheel angle when it stops
    int sector;       // the sector under the pointer
    float settlesAt;  // the angle after the nudge
};

class WheelResult : public Wheel, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(WheelResult, TheUnnudgedAngleDecidesTheSectorAndABorderIsNudgedOff) {
    const ResultCase& c = GetParam();
    gm().wheelMultiplier = 1;
    ui().openSpinPanel();
    disc().rotation = c.angle;
    wheel().FinishResult();
    const float m = ui::kWheelMultipliers[static_cast<std::size_t>(c.sector)];
    EXPECT_EQ(wheel().resultvalue, m);
    EXPECT_EQ(gm().wheelMultiplier, m);
    EXPECT_TRUE(wheel().isWheelSpinned);
    EXPECT_FALSE(spinning());
    advance(1.0);
    if (c.settlesAt != std::fmod(c.angle + 360.0f, 360.0f)) {
        EXPECT_NE(disc().rotation, c.settlesAt);  // the nudge takes two seconds
    }
    advance(1.2);
    EXPECT_NEAR(disc().rotation, c.settlesAt, 1e-3);
    // The continue button has faded in and takes presses.
    EXPECT_TRUE(shown(&continueButton()));
    EXPECT_TRUE(continueButton().button->enabled);
    EXPECT_FALSE(shown(&at("spinPanel/Content/StartButton")));
}

INSTANTIATE_TEST_SUITE_P(Angles, WheelResult,
                         ::testing::Values(ResultCase{"JustPastABorder", 37.0f, 1, 39.0f},
                                           ResultCase{"JustShortOfABorder", 35.5f, 0, 33.5f},
                                           ResultCase{"MidSector", 18.0f, 0, 18.0f},
                                           ResultCase{"LastSector", 359.9f, 9, 357.9f},
                                           ResultCase{"WholeTurnsAreDropped", 3637.0f, 1, 39.0f},
                                           ResultCase{"NegativeAngle", -20.0f, 9, 340.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wheel, AnAngleOutsideEverySectorGivesSectorZero) {
    wheel().itemsrotation = {{10, 20}, {20, 30}};
    disc().rotation = 100;
    wheel().FinishResult();
    EXPECT_EQ(wheel().resultvalue, ui::kWheelMultipliers[0]);
}

// Each physics step lowers the speed by 6..7 x 0.02 while it is 5 or more and by 1.6..1.7 x 0.02
// below, and turns the wheel by the lowered speed; below 0.1 it stops.
TEST_F(Wheel, SlowsDownStepByStepAndStopsOnTheResult) {
    spin();
    ASSERT_TRUE(spinning());
    const float first = wheel().rotationspeed;
    EXPECT_GE(first, 15.0f);
    EXPECT_LE(first, 19.0f);
    EXPECT_EQ(std::floor(first), first);
    int steps = 0;
    while (spinning() && steps < 2000) {
        const float speed = wheel().rotationspeed;
        const float angle = disc().rotation;
        engine().step();
        if (!spinning()) break;
        const float drop = speed - wheel().rotationspeed;
        if (drop == 0.0f) continue;  // a frame without a physics step
        ++steps;
        const float perStep = drop / static_cast<float>(platform::Engine::kPhysicsStep);
        if (speed >= 5.0f) {
            EXPECT_GE(perStep, 6.0f - 1e-3f) << "at speed " << speed;
            EXPECT_LE(perStep, 7.0f + 1e-3f) << "at speed " << speed;
        } else {
            EXPECT_GE(perStep, 1.6f - 1e-3f) << "at speed " << speed;
            EXPECT_LE(perStep, 1.7f + 1e-3f) << "at speed " << speed;
        }
        EXPECT_NEAR(disc().rotation - angle, wheel().rotationspeed, 1e-3f);
    }
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(wheel().started);
    EXPECT_EQ(wheel().rotationspeed, 0.0f);
    EXPECT_GT(steps, 100);
    EXPECT_TRUE(wheel().isWheelSpinned);
    // The result is the sector the wheel settles in, nudge or not.
    advance(2.5);
    const float settled = std::fmod(disc().rotation, 360.0f);
    EXPECT_EQ(wheel().resultvalue,
              ui::kWheelMultipliers[static_cast<std::size_t>(wheel().sectorAt(settled))]);
    EXPECT_EQ(gm().wheelMultiplier, wheel().resultvalue);
    // Stopped, the wheel no longer keeps the clock from skipping idle frames (a physics
    // subscriber left behind would force all 3600 of them).
    const auto before = engine().processedFrames();
    advance(60);
    EXPECT_LT(engine().processedFrames() - before, 1000u);
}

TEST_F(Wheel, ASecondStartWhileSpinningIsIgnored) {
    spin();
    frames(60);
    const float speed = wheel().rotationspeed;
    ASSERT_LT(speed, 15.0f);
    const auto sounds = audioDevice->count("wheel");
    wheel().StartWheelOfFortune();
    EXPECT_EQ(wheel().rotationspeed, speed);
    EXPECT_EQ(audioDevice->count("wheel"), sounds);
    // Turning goes on at one step's worth per physics step, not twice.
    const float angle = disc().rotation;
    frames(6);  // five physics steps
    EXPECT_LT(disc().rotation - angle, 5 * speed + 1e-3f);
}

TEST_F(Wheel, WhileSpinningTheStartAndRefuseButtonsFadeAndTakeNoPress) {
    spin();
    EXPECT_FALSE(press("spinPanel/Content/NoButton"));
    EXPECT_FALSE(press("spinPanel/Content/StartButton"));
    advance(0.25);
    const float refuse = at("spinPanel/Content/NoButton").picture->color.a;
    EXPECT_LT(refuse, 1.0f);
    EXPECT_FLOAT_EQ(at("spinPanel/Content/NoButton/Label").label->color.a, refuse)
        << "the refusal's caption fades with its button";
    advance(0.85);
    EXPECT_FALSE(shown(&at("spinPanel/Content/NoButton")));
    EXPECT_EQ(at("spinPanel/Content/StartButton").picture->color.a, 0.0f);
    EXPECT_EQ(at("spinPanel/Content/StartButton/Label").label->color.a, 0.0f);
    EXPECT_EQ(at("spinPanel/Content/StartButton/Icon").picture->color.a, 0.0f);
    EXPECT_TRUE(shown(ui().spinPanel));
}

TEST_F(Wheel, TheBackKeyWhileSpinningOpensTheExitPromptAndLeavesTheWheelAlone) {
    spin();
    frames(10);
    backKey();
    EXPECT_TRUE(shown(ui().ExitGamePanel));
    EXPECT_TRUE(shown(ui().spinPanel));
    EXPECT_TRUE(spinning());
    ASSERT_TRUE(press("ExitGamePanel/Content/NoButton"));
    ASSERT_TRUE(engine().runUntil([&] { return !spinning(); }, 20, true));
    EXPECT_TRUE(wheel().isWheelSpinned);
    EXPECT_TRUE(shown(ui().spinPanel));
    EXPECT_EQ(gm().wheelMultiplier, wheel().resultvalue);
}

TEST_F(Wheel, TheBackKeyBeforeASpinRefusesIt) {
    gm().currentPlayerIndex = 0;  // the human has just won the match under the start screen
    gm().GameEnd = true;
    gm().wheelMultiplier = 4;
    ui().openSpinPanel();
    backKey();
    EXPECT_FALSE(shown(ui().spinPanel));
    EXPECT_EQ(gm().wheelMultiplier, 1.0f);
    EXPECT_TRUE(shown(ui().WinAIPanel));
    EXPECT_FALSE(wheel().isWheelSpinned);
}

// After the result the refusal is gone and Continue is the panel's way out, for the back key too;
// while Continue fades in there is nothing to press yet.
TEST_F(Wheel, AfterTheResultTheBackKeyContinues) {
    gm().currentPlayerIndex = 0;
    gm().GameEnd = true;
    spin();
    ASSERT_TRUE(engine().runUntil([&] { return !spinning(); }, 20, true));
    ASSERT_FALSE(shown(&continueButton()));
    backKey();
    EXPECT_TRUE(shown(ui().spinPanel));
    EXPECT_FALSE(shown(ui().ExitGamePanel));
    ASSERT_TRUE(engine().runUntil([&] { return shown(&continueButton()); }, 2, true));
    backKey();
    EXPECT_FALSE(shown(ui().spinPanel));
    EXPECT_FALSE(shown(ui().ExitGamePanel));
    EXPECT_TRUE(shown(ui().WinAIPanel));
    EXPECT_EQ(gm().wheelMultiplier, wheel().resultvalue);
}

TEST_F(Wheel, TheContinueButtonResetsTheWheelAndTheMatchClearsTheSpunFlag) {
    gm().currentPlayerIndex = 0;
    gm().GameEnd = true;
    spin();
    ASSERT_TRUE(engine().runUntil([&] { return shown(&continueButton()); }, 20, true));
    const float m = wheel().resultvalue;
    ASSERT_TRUE(pressElement(continueButton()));
    EXPECT_FALSE(shown(ui().spinPanel));
    EXPECT_TRUE(shown(ui().WinAIPanel));
    EXPECT_EQ(disc().rotation, 0.0f);
    advance(2.5);  // past the fades and any nudge
    EXPECT_EQ(disc().rotation, 0.0f);
    // The panel is hidden; its parts are back in their waiting state.
    EXPECT_FALSE(continueButton().activeSelf());
    EXPECT_FALSE(continueButton().button->enabled);
    EXPECT_TRUE(at("spinPanel/Content/StartButton").activeSelf());
    EXPECT_TRUE(at("spinPanel/Content/NoButton").activeSelf());
    EXPECT_TRUE(at("spinPanel/Content/StartButton").button->interactable);
    EXPECT_TRUE(at("spinPanel/Content/NoButton").button->interactable);
    EXPECT_EQ(at("spinPanel/Content/StartButton").picture->color.a, 1.0f);
    EXPECT_EQ(at("spinPanel/Content/NoButton/Label").label->color.a, 1.0f);
    // The win panel's tally used the multiplier; leaving the panel cleared the match, and
    // with it the flag.
    EXPECT_EQ(text(ui().multiplier), platform::formatFloat(m));
    EXPECT_TRUE(wheel().isWheelSpinned);
    ASSERT_TRUE(pressElement(at("WinAIPanel/Content/ContinueButton")));
    advance(1.2);
    EXPECT_FALSE(wheel().isWheelSpinned);
}

TEST_F(Wheel, ContinuingDuringTheNudgeLeavesTheWheelAtRest) {
    gm().currentPlayerIndex = 0;
    gm().GameEnd = true;
    ui().openSpinPanel();
    disc().rotation = 37;  // a border: a two-second nudge follows
    wheel().FinishResult();
    advance(0.6);
    ASSERT_TRUE(pressElement(continueButton()));
    advance(2.5);
    EXPECT_EQ(disc().rotation, 0.0f);
}

TEST_F(Wheel, TheRingAndLightTickWhileThePanelIsShownAndFasterWhileSpinning) {
    frames(60);
    EXPECT_EQ(wheel().InnerRing->rotation, 0.0f);  // the panel is hidden
    ui().openSpinPanel();
    // At rest a tick every 0.2 s, turning -18 degrees on every second one.
    frames(50);
    EXPECT_EQ(wheel().InnerRing->rotation, -36.0f);
    EXPECT_EQ(wheel().spinLight->rotation, -36.0f);
    wheel().StartWheelOfFortune();
    const float before = wheel().InnerRing->rotation;
    frames(60);
    EXPECT_LE(wheel().InnerRing->rotation - before, -4 * 36.0f);
}

TEST_F(Wheel, SectorValuesAreWrittenPlainAndGroupedByThousands) {
    wheel().spinWheelValues = {1000, 250, 12345678};
    wheel().InitWheelOfFortuneValues();
    EXPECT_EQ(text(wheel().items[0]->child(0)), "1000");
    EXPECT_EQ(text(wheel().items[0]->child(1)), "1.000");
    EXPECT_EQ(text(wheel().items[1]->child(1)), "250");
    EXPECT_EQ(text(wheel().items[2]->child(1)), "12.345.678");
    // Sectors without a value keep their multiplier.
    EXPECT_EQ(text(wheel().items[3]->child(0)), ui::wheelSectorLabel(ui::kWheelMultipliers[3]));
    EXPECT_EQ(ui::WheelOfFortune::groupThousands(0), "0");
    EXPECT_EQ(ui::WheelOfFortune::groupThousands(-1234567), "-1.234.567");
    EXPECT_EQ(ui::WheelOfFortune::groupThousands(999), "999");
}

TEST_F(Wheel, TheSceneBonusAppliesOnlyWhenAllowed) {
    wheel().resultvalue = 3;
    gm().wheelMultiplier = 1;
    wheel().AfterFinishResultEvent();
    EXPECT_EQ(gm().wheelMultiplier, 1.0f);
    wheel().canGiveWheelBonus = true;
    wheel().AfterFinishResultEvent();
    EXPECT_EQ(gm().wheelMultiplier, 3.0f);
}

}  // namespace
}  // namespace testing_ui
