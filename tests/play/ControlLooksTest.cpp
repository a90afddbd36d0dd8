// What the scene's own controls show of the state behind them, in the whole game: the top bar's
// sound button and the settings switches.
#include <gtest/gtest.h>

#include "play/UIFixture.h"

namespace {

using testing_ui::UIFixture;

class ControlLooks : public UIFixture {
  protected:
    std::string soundButton() { return at("Game/TopBar/SoundToggle").picture->sprite; }
};

TEST_F(ControlLooks, TheSoundButtonShowsWhetherSoundsPlayHoweverTheyWereSwitched) {
    store().SetInt("Sound", 0);
    start();
    frames(1);
    EXPECT_EQ(soundButton(), "icon_sound_off");  // the stored setting
    ASSERT_TRUE(press("Game/TopBar/SoundToggle"));
    frames(1);
    EXPECT_TRUE(audio().soundOnOff);
    EXPECT_EQ(soundButton(), "icon_sound");
    // The settings switch (left off by the one-press toggle) turns sounds on, then off: the
    // button follows each time.
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    for (const bool on : {true, false}) {
        ASSERT_TRUE(press("Settings/Content/SoundSlider/Knob"));
        frames(1);
        EXPECT_EQ(audio().soundOnOff, on);
        EXPECT_EQ(soundButton(), on ? "icon_sound" : "icon_sound_off");
    }
}

TEST_F(ControlLooks, ASwitchsKnobSitsWhereItsValueSays) {
    store().SetInt("Music", 1);
    store().SetInt("AutoRoll", 0);
    start();
    EXPECT_GT(at("Settings/Content/MusicSlider/Knob").localPosition.x, 0.0f);
    EXPECT_LT(at("Settings/Content/AutoRollSlider/Knob").localPosition.x, 0.0f);
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/AutoRollSlider/Knob"));
    EXPECT_GT(at("Settings/Content/AutoRollSlider/Knob").localPosition.x, 0.0f);
}

}  // namespace
