// The settings switches, their knobs, the one-press toggles, the game-speed button, the
// opponents button and the language button, pressed as a person presses them.
#include <functional>
#include <utility>

#include "UIFixture.h"
#include "ai/Easy.h"
#include "ai/Expert.h"
#include "game/MatchObserver.h"
#include "game/MatchPosition.h"

namespace testing_ui {
namespace {

class Preferences : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
        ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
        ASSERT_TRUE(shown(ui().Settings));
    }
    // A switch moved as a drag moves it.
    void drag(Element* slider, float value) {
        slider->slider->setValue(value);
        engine().step();
    }
    bool pressKnob(Element* slider) { return pressElement(*slider->slider->handle); }
    static std::string knobPicture(const Element* slider) {
        return slider->slider->handle->picture->sprite;
    }
};

TEST_F(Preferences, GameSpeedCyclesNormalFastFasterAndStoresEachStep) {
    const std::vector<std::pair<std::string, int>> steps = {
        {"Fast", 1}, {"Faster", 2}, {"Normal", 0}, {"Fast", 1}};
    for (const auto& [label, stored] : steps) {
        const auto before = clicks();
        ASSERT_TRUE(press("Settings/Content/SpeedButton"));
        EXPECT_EQ(text(ui().gameSpeedText), label);
        EXPECT_EQ(store().GetInt("GameSpeed", -1), stored);
        EXPECT_EQ(ui().gameSpeedIndex, stored);
        EXPECT_EQ(clicks(), before + 1);
    }
}

TEST_F(Preferences, StoredFasterGoesToNormalWithOnePress) {
    store().SetInt("GameSpeed", 2);
    start();
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/SpeedButton"));
    EXPECT_EQ(ui().gameSpeedIndex, 0);
    EXPECT_EQ(text(ui().gameSpeedText), "Normal");
    EXPECT_EQ(store().GetInt("GameSpeed", -1), 0);
}

TEST_F(Preferences, SoundSwitchedOffStillClicksOnceAndOnAgainDoesNot) {
    auto before = clicks();
    drag(ui().soundSlider, 0);
    EXPECT_EQ(clicks(), before + 1) << "the change that silences is heard";
    EXPECT_FALSE(audio().soundOnOff);
    EXPECT_EQ(store().GetInt("Sound", -1), 0);
    EXPECT_EQ(knobPicture(ui().soundSlider), "switch_off");

    before = clicks();
    ASSERT_TRUE(press("Settings/Content/SpeedButton"));
    EXPECT_EQ(clicks(), before) << "clicks in between are silent";

    drag(ui().soundSlider, 1);
    EXPECT_EQ(clicks(), before) << "the change that turns sound on is not heard";
    EXPECT_TRUE(audio().soundOnOff);
    EXPECT_EQ(store().GetInt("Sound", -1), 1);
    ASSERT_TRUE(press("Settings/Content/SpeedButton"));
    EXPECT_EQ(clicks(), before + 1);
}

// The music knob flips its switch like the other knobs (a press that re-applied the music
// without flipping looked like a control that does nothing).
TEST_F(Preferences, MusicKnobFlipsTheMusicOffAndBackOnFromItsBeginning) {
    const auto plays = audioDevice->count("music");
    ASSERT_TRUE(pressKnob(ui().musicSlider));
    EXPECT_FALSE(audio().music->isPlaying());
    EXPECT_EQ(ui().musicSlider->slider->value(), 0.0f);
    EXPECT_EQ(store().GetInt("Music", -1), 0);
    EXPECT_EQ(knobPicture(ui().musicSlider), "switch_off");
    ASSERT_TRUE(pressKnob(ui().musicSlider));
    EXPECT_EQ(audioDevice->count("music"), plays + 1);
    EXPECT_TRUE(audio().music->isPlaying());
    EXPECT_EQ(store().GetInt("Music", -1), 1);

    drag(ui().musicSlider, 0);
    EXPECT_FALSE(audio().music->isPlaying());
    EXPECT_EQ(store().GetInt("Music", -1), 0);
    EXPECT_EQ(knobPicture(ui().musicSlider), "switch_off");
    drag(ui().musicSlider, 1);
    EXPECT_TRUE(audio().music->isPlaying());
}

struct KnobCase {
    const char* name;
    Element* ui::UIManager::*slider;
    const char* key;
};
void PrintTo(const KnobCase& c, std::ostream* os) {
    *os << c.name;
}

class Knobs : public Preferences, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(Knobs, FlipTheSwitchAndItsStoredValueBothWays) {
    const auto c = GetParam();
    Element* slider = ui().*(c.slider);
    const bool startsOn = slider->slider->value() == 1.0f;
    for (bool on : {!startsOn, startsOn}) {
        SCOPED_TRACE(on ? "to on" : "to off");
        ASSERT_TRUE(pressKnob(slider));
        EXPECT_EQ(slider->slider->value(), on ? 1.0f : 0.0f);
        EXPECT_EQ(knobPicture(slider), on ? "switch_on" : "switch_off");
        EXPECT_EQ(store().GetInt(c.key, -1), on ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, Knobs,
                         ::testing::Values(KnobCase{"music", &ui::UIManager::musicSlider, "Music"},
                                           KnobCase{"sound", &ui::UIManager::soundSlider, "Sound"},
                                           KnobCase{"autoRoll", &ui::UIManager::autoRollSlider,
                                                    "AutoRoll"},
                                           KnobCase{"undo", &ui::UIManager::undoSlider, "Undo"}));

TEST_F(Preferences, KnobsKeepTheMirrorsInStep) {
    ASSERT_TRUE(pressKnob(ui().autoRollSlider));
    EXPECT_EQ(ui().AutoRoll, 1);
    ASSERT_TRUE(pressKnob(ui().undoSlider));
    EXPECT_EQ(gm().undoOnOff, 1);
    ASSERT_TRUE(pressKnob(ui().soundSlider));
    EXPECT_FALSE(audio().soundOnOff);
}

TEST_F(Preferences, AutoRollToggleFlipsTheValueAndPictureButNotTheSwitch) {
    ASSERT_TRUE(pressKnob(ui().autoRollSlider));
    ASSERT_EQ(ui().AutoRoll, 1);
    ASSERT_TRUE(press("Game/TopBar/AutoRollToggle"));
    EXPECT_EQ(ui().AutoRoll, 0);
    EXPECT_EQ(store().GetInt("AutoRoll", -1), 0);
    EXPECT_EQ(knobPicture(ui().autoRollSlider), "switch_off");
    EXPECT_EQ(ui().autoRollSlider->slider->value(), 1.0f);
}

TEST_F(Preferences, AStoredOddAutoRollIsOffForTheToggle) {
    store().SetInt("AutoRoll", 2);
    start();
    ASSERT_TRUE(press("Game/TopBar/AutoRollToggle"));
    EXPECT_EQ(ui().AutoRoll, 0);
    ASSERT_TRUE(press("Game/TopBar/AutoRollToggle"));
    EXPECT_EQ(ui().AutoRoll, 1);
    EXPECT_EQ(store().GetInt("AutoRoll", -1), 1);
}

TEST_F(Preferences, SoundToggleFlipsTheMirrorAndLeavesTheSwitch) {
    ASSERT_TRUE(press("Game/TopBar/SoundToggle"));
    EXPECT_FALSE(audio().soundOnOff);
    EXPECT_EQ(store().GetInt("Sound", -1), 0);
    EXPECT_EQ(ui().soundSlider->slider->value(), 1.0f);
    EXPECT_EQ(knobPicture(ui().soundSlider), "switch_on");
    ASSERT_TRUE(press("Game/TopBar/SoundToggle"));
    EXPECT_TRUE(audio().soundOnOff);
    EXPECT_EQ(store().GetInt("Sound", -1), 1);
}

// ---- undo badges ----

std::vector<bool> badges(match::GameManager& gm) {
    std::vector<bool> shownByColour;
    for (int c = 0; c < 4; ++c)
        shownByColour.push_back(gm.avatarPart(c, 5).activeSelf());
    return shownByColour;
}

TEST_F(Preferences, UndoBadgeOfTheHumanOnlyFollowsTheSwitchAgainstTheComputer) {
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    startComputerMatch(1, 4, 2);
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    drag(ui().undoSlider, 1);
    EXPECT_EQ(badges(gm()), (std::vector<bool>{false, false, true, false}));
    drag(ui().undoSlider, 0);
    EXPECT_EQ(badges(gm()), (std::vector<bool>{false, false, false, false}));
}

TEST_F(Preferences, UndoBadgesOfEverySeatInPlayFollowTheSwitchInALocalGame) {
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    startLocalMatch(0, 3);
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    drag(ui().undoSlider, 1);
    // Seat 1 (green) is not in play in a three-seat game.
    EXPECT_EQ(badges(gm()), (std::vector<bool>{true, false, true, true}));
    ASSERT_TRUE(pressKnob(ui().undoSlider));
    EXPECT_EQ(badges(gm()), (std::vector<bool>{false, false, false, false}));
}

// ---- opponents ----

TEST_F(Preferences, OpponentsButtonGoesStandardExpertEasyAndStoresEach) {
    EXPECT_EQ(text(ui().opponentsText), "Standard");
    EXPECT_EQ(text(&at("Settings/Content/OpponentsCaption")), "Opponents");
    EXPECT_EQ(store().GetInt("Opponents", -1), 0);
    EXPECT_FALSE(gm().expertOpponents);
    EXPECT_FALSE(gm().easyOpponents);
    for (const auto& [label, stored] : std::vector<std::pair<std::string, int>>{
             {"Expert", 1}, {"Easy", 2}, {"Standard", 0}, {"Expert", 1}}) {
        const auto before = clicks();
        ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
        EXPECT_EQ(text(ui().opponentsText), label);
        EXPECT_EQ(store().GetInt("Opponents", -1), stored);
        EXPECT_EQ(gm().expertOpponents, stored == 1);
        EXPECT_EQ(gm().easyOpponents, stored == 2);
        EXPECT_EQ(clicks(), before + 1);
    }
    ASSERT_TRUE(press("Settings/Content/LanguageButton"));
    EXPECT_EQ(text(ui().opponentsText), "Uzman");
    EXPECT_EQ(text(&at("Settings/Content/OpponentsCaption")), "Rakipler");
    ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    EXPECT_EQ(text(ui().opponentsText), "Kolay");
    ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    EXPECT_EQ(text(ui().opponentsText), "Standart");
}

TEST_F(Preferences, StoredOpponentsAreShownAtStartAndOddValuesAreStandard) {
    struct Case {
        int stored;
        const char* label;
    };
    for (const Case& c : {Case{1, "Expert"}, Case{0, "Standard"}, Case{2, "Easy"},
                          Case{7, "Standard"}, Case{-1, "Standard"}, Case{3, "Standard"}}) {
        store().SetInt("Opponents", c.stored);
        start();
        EXPECT_EQ(text(ui().opponentsText), c.label) << c.stored;
        EXPECT_EQ(gm().expertOpponents, c.stored == 1) << c.stored;
        EXPECT_EQ(gm().easyOpponents, c.stored == 2) << c.stored;
    }
}

// Every choice of a computer seat in a match against Expert (Easy) opponents is the search's
// (the beginner's) choice on the position the driver holds at that moment, and the match plays
// to its end.
class PolicyChoices : public core::MatchWatcher {
  public:
    using Policy = std::function<int(const core::Position&, const core::SmallList&)>;
    explicit PolicyChoices(Policy policy) : policy_(std::move(policy)) {}
    void chose(const core::Position& p, const core::SmallList& candidates, const float* scores,
               int chosen) override {
        ++choices;
        if (scores != nullptr || policy_(p, candidates) != chosen) ++others;
    }
    int choices = 0;
    int others = 0;

  private:
    Policy policy_;
};

TEST_F(Preferences, ComputerSeatsOfAMatchAgainstExpertOpponentsChooseByTheSearch) {
    ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    PolicyChoices watch(core::chooseExpert);
    gm().driver().watch(&watch);
    startComputerMatch(2, 4, 0);
    EXPECT_TRUE(playByPresses());
    gm().driver().unwatch(&watch);
    EXPECT_GT(watch.choices, 20);
    EXPECT_EQ(watch.others, 0);
}

// The window's easy seats read seed 0.
TEST_F(Preferences, ComputerSeatsOfAMatchAgainstEasyOpponentsPlayLikeABeginner) {
    ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    ASSERT_TRUE(press("Settings/Content/OpponentsButton"));
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    PolicyChoices watch([](const core::Position& p, const core::SmallList& candidates) {
        return core::chooseEasy(p, candidates, 0);
    });
    gm().driver().watch(&watch);
    startComputerMatch(1, 3, 0);
    EXPECT_TRUE(playByPresses());
    gm().driver().unwatch(&watch);
    EXPECT_GT(watch.choices, 20);
    EXPECT_EQ(watch.others, 0);
}

// ---- language ----

TEST_F(Preferences, LanguageButtonTwiceReturnsToTheFirstLanguage) {
    const int selectedBefore = game->localization().currentLanguageIndex;
    ASSERT_TRUE(press("Settings/Content/LanguageButton"));
    EXPECT_EQ(text(&at("Settings/Content/Title")), "Ayarlar");
    EXPECT_EQ(text(game->panelTexts().currentLanguage), "TÜRKÇE");
    EXPECT_EQ(text(ui().gameSpeedText), "Normal");
    EXPECT_EQ(field(ui().player1), "Oyuncu 1");
    EXPECT_EQ(text(gm().p1), "Oyuncu");
    ASSERT_TRUE(press("Settings/Content/SpeedButton"));
    EXPECT_EQ(text(ui().gameSpeedText), "Hızlı");

    ASSERT_TRUE(press("Settings/Content/LanguageButton"));
    EXPECT_EQ(text(&at("Settings/Content/Title")), "Settings");
    EXPECT_EQ(text(game->panelTexts().currentLanguage), "ENGLISH");
    EXPECT_EQ(text(ui().gameSpeedText), "Fast");
    EXPECT_EQ(field(ui().player4), "Player 4");
    EXPECT_EQ(text(gm().p1), "Player");
    EXPECT_EQ(store().GetString("Language"), "en");
    EXPECT_EQ(store().GetInt("SelectedLanguage", 0), selectedBefore);
}

TEST_F(Preferences, LanguageButtonReformatsTheCoinLabelsOfARunningMatch) {
    match::CoinWallet::writeBalance(5000);
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    startComputerMatch(0, 3, 0);
    const std::string englishCoins = text(gm().avatarPart(0, 3).child(0));
    ASSERT_EQ(englishCoins, "5,0K");
    std::vector<std::string> aiCoins;
    for (int seat : {2, 3})
        aiCoins.push_back(text(gm().avatarPart(gm().colourOf(seat), 3).child(0)));
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/LanguageButton"));
    EXPECT_EQ(text(gm().avatarPart(0, 3).child(0)), "5,0B");
    for (std::size_t k = 0; k < 2; ++k) {
        const int seat = k == 0 ? 2 : 3;
        std::string expected = aiCoins[k];
        if (expected.ends_with("K")) expected.back() = 'B';
        EXPECT_EQ(text(gm().avatarPart(gm().colourOf(seat), 3).child(0)), expected);
    }
}

TEST_F(Preferences, LanguageButtonRelabelsDefaultLocalNamesButNotTypedOnes) {
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    ASSERT_TRUE(press("StartGame/Content/LocalButton"));
    ASSERT_TRUE(press("GameModeSelector/Content/QuickButton"));
    ASSERT_TRUE(press("Local/Content/ThreeButton"));
    ui().player2->input->setText("Ada");
    ASSERT_TRUE(press("Local/Content/StartButton"));
    ASSERT_EQ(text(gm().p3), "Ada");
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/LanguageButton"));
    EXPECT_EQ(text(gm().p1), "Oyuncu 1");
    EXPECT_EQ(text(gm().p3), "Ada");
    EXPECT_EQ(text(gm().p4), "Oyuncu 3");
}

}  // namespace
}  // namespace testing_ui
