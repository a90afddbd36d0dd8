// Start-up as the application does it: the defaults of a first run, stored settings read back
// into the switches, the scene's texts, and the start screen over a match against the computer.
#include "UIFixture.h"
#include "screens/Panels.h"

namespace testing_ui {
namespace {

using StartUp = UIFixture;

TEST_F(StartUp, FirstRunWritesTheDefaultsAndShowsTheSwitchesAccordingly) {
    start();
    EXPECT_EQ(store().GetInt("Sound", -1), 1);
    EXPECT_EQ(store().GetInt("Music", -1), 1);
    EXPECT_EQ(store().GetInt("AutoRoll", -1), 0);
    EXPECT_EQ(store().GetInt("Undo", -1), 0);
    EXPECT_EQ(store().GetInt("GameSpeed", -1), 0);
    struct Expect {
        Element* slider;
        bool on;
    };
    for (auto [slider, on] : {Expect{ui().musicSlider, true}, Expect{ui().soundSlider, true},
                              Expect{ui().autoRollSlider, false}, Expect{ui().undoSlider, false}}) {
        SCOPED_TRACE(slider->name);
        EXPECT_EQ(slider->slider->value(), on ? 1.0f : 0.0f);
        EXPECT_EQ(slider->slider->handle->picture->sprite, on ? "switch_on" : "switch_off");
    }
    EXPECT_EQ(text(ui().gameSpeedText), "Normal");
    engine().step();
    EXPECT_TRUE(audio().music->isPlaying());
    // No switch handler ran while the settings were read: nothing clicked.
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(StartUp, EndsOnTheStartScreenOverAMatchAgainstTheComputerInColourZero) {
    start();
    EXPECT_TRUE(shown(ui().StartGame));
    EXPECT_TRUE(shown(ui().Game));
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(gm().matchRunning());
    EXPECT_EQ(gm().UserMode, 1);
    EXPECT_EQ(gm().PlayerchoosedColor, 0);
    EXPECT_EQ(seatObjects(), 4u);
    EXPECT_EQ(ui::UIManager::instance, &ui());
    EXPECT_EQ(ui().rewardedChoosedDice, 6);
    EXPECT_EQ(ui().midPanelHeight, ui().LosePanel->child(1)->size.y);
}

struct ScreenCase {
    const char* name;
    int width, height;
    float match;  // 1 matches the height, 0 the width (the scene's setting)
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenShape : public UIFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void TearDown() override {
        platform::App::screenWidth = 1080;
        platform::App::screenHeight = 1920;
        UIFixture::TearDown();
    }
};

// The window draws the canvas by the engine's scaler: the one the controller's creation step sets.
TEST_P(ScreenShape, WiderThanElevenToTwentyMatchesTheHeight) {
    platform::App::screenWidth = GetParam().width;
    platform::App::screenHeight = GetParam().height;
    start();
    ASSERT_EQ(gm().canvasScaler, &engine().canvasScaler);
    EXPECT_EQ(engine().canvasScaler.matchWidthOrHeight, GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShape,
                         ::testing::Values(ScreenCase{"Phone1080x1920", 1080, 1920, 1.0f},
                                           ScreenCase{"TallPhone1080x2400", 1080, 2400, 0.0f},
                                           ScreenCase{"Landscape1280x1024", 1280, 1024, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    int sound, music, autoRoll, undo;
    bool soundOn;       // the mirror
    int autoRollField;  // the raw value
    int undoField;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredSettings : public UIFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, AreReadIntoTheMirrorsAndTheSwitchesWithoutBeingRewritten) {
    const auto c = GetParam();
    store().SetInt("Sound", c.sound);
    store().SetInt("Music", c.music);
    store().SetInt("AutoRoll", c.autoRoll);
    store().SetInt("Undo", c.undo);
    start();
    engine().step();
    EXPECT_EQ(audio().soundOnOff, c.soundOn);
    EXPECT_EQ(ui().AutoRoll, c.autoRollField);
    EXPECT_EQ(gm().undoOnOff, c.undoField);
    EXPECT_EQ(audio().music->isPlaying(), c.music != 0);
    // A non-zero value shows its switch on, even when the feature only counts 1.
    EXPECT_EQ(ui().soundSlider->slider->value(), c.sound != 0 ? 1.0f : 0.0f);
    EXPECT_EQ(ui().musicSlider->slider->value(), c.music != 0 ? 1.0f : 0.0f);
    EXPECT_EQ(ui().autoRollSlider->slider->value(), c.autoRoll != 0 ? 1.0f : 0.0f);
    EXPECT_EQ(ui().undoSlider->slider->value(), c.undo != 0 ? 1.0f : 0.0f);
    EXPECT_EQ(store().GetInt("Sound"), c.sound);
    EXPECT_EQ(store().GetInt("AutoRoll"), c.autoRoll);
    EXPECT_EQ(store().GetInt("Undo"), c.undo);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredSettings,
                         ::testing::Values(StoredCase{"all_off", 0, 0, 0, 0, false, 0, 0},
                                           StoredCase{"all_on", 1, 1, 1, 1, true, 1, 1},
                                           StoredCase{"odd_values", 5, 3, 2, 7, true, 2, 7}));

struct SpeedCase {
    const char* name;
    int stored;
    int index;
    const char* label;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredGameSpeed : public UIFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StoredGameSpeed, IsBroughtIntoTheTimingTablesRange) {
    const auto c = GetParam();
    store().SetInt("GameSpeed", c.stored);
    start();
    EXPECT_EQ(ui().gameSpeedIndex, c.index);
    EXPECT_EQ(ui::UIManager::speedIndex(), c.index);
    EXPECT_EQ(text(ui().gameSpeedText), c.label);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StoredGameSpeed,
                         ::testing::Values(SpeedCase{"fast", 1, 1, "Fast"},
                                           SpeedCase{"faster", 2, 2, "Faster"},
                                           SpeedCase{"above", 7, 2, "Faster"},
                                           SpeedCase{"below", -3, 0, "Normal"}));

TEST_F(StartUp, EveryLabelOfTheLanguageManagerIsAPlacedSceneLabel) {
    start();
    const auto& texts = game->panelTexts();
    std::vector<const Element*> seen;
    auto check = [&](const Element* e, const std::string& expected) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(text(e), expected);
        // Each is a label of its own, under the canvas.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), e), 0);
        seen.push_back(e);
        const Element* p = e;
        while (p->parent() != nullptr && p->parent() != &game->canvas())
            p = p->parent();
        EXPECT_EQ(p->parent(), &game->canvas());
    };
    const auto& en = game->localization().enText;
    for (std::size_t i = 0; i < texts.textList.size(); ++i) {
        SCOPED_TRACE("textList_" + std::to_string(i));
        check(texts.textList[i], en.at("textList_" + std::to_string(i)));
    }
    for (std::size_t i = 0; i < texts.duplicatedTextList.size(); ++i) {
        SCOPED_TRACE("duplicated " + std::to_string(i));
        check(texts.duplicatedTextList[i], en.at(localization::kDuplicatedTextKeys[i]));
    }
    EXPECT_EQ(text(texts.currentLanguage), "ENGLISH");
}

TEST_F(StartUp, TurkishDeviceStartsInTurkish) {
    start(1, localization::SystemLanguage::Turkish);
    EXPECT_EQ(text(&at("GameModeSelector/Content/Title")), "Oyun Modu");
    EXPECT_EQ(text(gm().p1), "Oyuncu");
    EXPECT_EQ(text(ui().gameSpeedText), "Normal");
    EXPECT_EQ(text(game->panelTexts().currentLanguage), "TÜRKÇE");
}

}  // namespace
}  // namespace testing_ui
