// The match screen's own controls, the start screen and the menus that lead to a match: mode,
// number of computer opponents, colour, and the local tab.
#include <array>
#include <tuple>

#include "engine/Later.h"
#include "screens/AudioManager.h"
#include "screens/PanelBuilder.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/UIManager.h"

namespace scene::detail {

namespace {

// The top bar's sound button shows whether sounds play. Looked at in the frame after any change,
// once the managers have acted on it. (The settings switch keeps its own value: the one-press
// toggle leaves it as it is.)
class SoundToggleLook final : public platform::Behaviour {
  public:
    void refreshSoon() {
        platform::runLater(
            0, [this] { refresh(); }, alive_);
    }

  private:
    void refresh() {
        const auto* audio = ui::AudioManager::instance;
        const bool on = audio == nullptr || audio->soundOnOff;
        element().picture->sprite = on ? "icon_sound" : "icon_sound_off";
    }
    platform::AliveToken alive_ = platform::makeAliveToken();
};

constexpr Vec2 kMenuButton{620, 150};
constexpr std::array<const char*, 4> kColourButtons = {"RedButton", "GreenButton", "YellowButton",
                                                       "BlueButton"};
constexpr std::array<const char*, 4> kColourPictures = {"color_red", "color_green", "color_yellow",
                                                        "color_blue"};

// The match kept from the last run takes the title's place while it can be continued; so does
// the notice that a kept match could not be read.
void buildContinueOffer(PanelBuilder& b, Element& menu, Element& title) {
    Element& offer = b.button(menu, "ContinueButton", {0, 236}, {620, 164}, "button_green",
                              K("Resume.Continue"), {});
    auto& keeper = offer.addBehaviour<ui::ResumeManager>();
    offer.button->onClick.add([&keeper] { keeper.ContinueButtonAction(); });
    offer.child(0)->localPosition = {0, 34};
    keeper.continueOffer = &offer;
    keeper.offerDetail = &b.label(offer, "Detail", {0, -16}, 26, {}, 600);
    keeper.offerSeats = &b.plainLabel(offer, "Seats", {0, -56}, 24, 600);
    keeper.notice = &b.label(menu, "Notice", {0, 250}, 36, K("Resume.Damaged"), 800);
    keeper.startTitle = &title;
    offer.setActive(false);
    keeper.notice->setActive(false);
}

}  // namespace

void buildMatchScreenControls(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;
    Element& bar = b.box(*ui.Game, "TopBar", {0, 880}, {1080, 120});
    b.button(bar, "SettingsButton", {460, 0}, {100, 100}, "icon_settings", {},
             [&ui] { ui.SettingsPanel(); });
    Element& sound = b.button(bar, "SoundToggle", {340, 0}, {100, 100}, "icon_sound", {},
                              [&ui] { ui.SoundOnOffButtonAction(); });
    auto& look = sound.addBehaviour<SoundToggleLook>();
    sound.button->onClick.add([&look] { look.refreshSoon(); });
    look.refreshSoon();  // the stored setting, once the managers have read it
    b.button(bar, "AutoRollToggle", {-460, 0}, {100, 100}, "icon_autoroll", {},
             [&ui] { ui.AutoRollAction(); });
}

void linkSoundSwitch(PanelBuilder& b) {
    Element* toggle = b.ui.Game->findPath("TopBar/SoundToggle");
    auto* look = toggle != nullptr ? toggle->behaviour<SoundToggleLook>() : nullptr;
    if (look != nullptr && b.ui.soundSlider != nullptr && b.ui.soundSlider->slider)
        b.ui.soundSlider->slider->onValueChanged.add([look](float) { look->refreshSoon(); });
}

void buildStartAndMenus(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;

    // The start screen is not a back-key panel: with nothing over it the back key asks to quit.
    Element& start = b.panel("StartGame", false, {940, 1400});
    start.setActive(true);
    ui.StartGame = &start;
    Element& menu = b.content(start);
    b.box(menu, "Logo", {0, 470}, {600, 300}, "logo");
    Element& title = b.label(menu, "Title", {0, 250}, 64, D(20));
    b.button(menu, "ComputerButton", {0, 70}, kMenuButton, "button_green", T(20),
             [&ui] { ui.AIGameModeChoose(); });
    b.button(menu, "LocalButton", {0, -110}, kMenuButton, "button_blue", T(13),
             [&ui] { ui.OpenLocalTab(); });
    b.button(menu, "HowToPlayButton", {0, -290}, kMenuButton, "button_orange", D(18),
             [&ui] { ui.HowToPlayButtonAction(); });
    b.button(menu, "StatisticsButton", {0, -470}, kMenuButton, "button_blue", K("Stats.Title"),
             [] { ui::StatisticsManager::StatisticsButtonAction(); });
    b.button(menu, "SettingsButton", {380, 610}, {110, 110}, "icon_settings", {},
             [&ui] { ui.SettingsPanel(); });
    buildContinueOffer(b, menu, title);

    Element& modes = b.panel("GameModeSelector", true, {940, 1300});
    ui.GameModeSelector = &modes;
    Element& modeBox = b.content(modes);
    b.backButton(modeBox, {-380, 560}, [&ui] { ui.gameModeBackButton(); });
    b.label(modeBox, "Title", {0, 480}, 64, T(0));
    b.button(modeBox, "QuickButton", {0, 250}, kMenuButton, "button_green", T(14),
             [&ui] { ui.GameModeButtonAction(0); });
    b.button(modeBox, "ClassicButton", {0, 60}, kMenuButton, "button_blue", T(7),
             [&ui] { ui.GameModeButtonAction(1); });
    b.button(modeBox, "MasterButton", {0, -130}, kMenuButton, "button_orange", T(15),
             [&ui] { ui.GameModeButtonAction(2); });
    b.button(modeBox, "HowToPlayButton", {0, -400}, {500, 110}, "button_blue", D(19),
             [&ui] { ui.HowToPlayButtonAction(); });

    Element& count = b.panel("AINumberOfPlayers", true, {940, 1300});
    ui.AINumberOfPlayers = &count;
    Element& countBox = b.content(count);
    b.backButton(countBox, {-380, 560}, [&ui] { ui.NoofPlayersBackButtonAction(); });
    b.label(countBox, "Title", {0, 480}, 64, T(18));
    // The captions' big numerals: their line is taller than the button, but the empty space
    // under the digits' baseline is most of the excess; drawn at four fifths they sit clear of
    // both edges.
    constexpr float kNumeralLine = 168;
    const std::array<std::tuple<const char*, float, const char*, int, int>, 3> counts = {{
        {"TwoButton", 250, "button_green", 16, 2},
        {"ThreeButton", 60, "button_blue", 57, 3},
        {"FourButton", -130, "button_orange", 58, 4},
    }};
    for (const auto& [name, y, sprite, caption, players] : counts) {
        Element& button = b.button(countBox, name, {0, y}, kMenuButton, sprite, T(caption),
                                   [&ui, n = players] { ui.AIPlayersButton(n); });
        button.find("Label")->size.y = kNumeralLine;
    }
    // The two-player caption again, drawn a little lower in a dark tint: its numeral's shadow.
    Element& two = *countBox.find("TwoButton");
    const Element& caption = *two.find("Label");
    Element& shadow = b.label(two, "Shadow", {4, -4}, caption.label->fontSize, T(66),
                              caption.size.x, caption.size.y);
    shadow.label->color = {0, 0, 0, 0.35f};
    shadow.setSiblingIndex(0);

    Element& colour = b.panel("selectColor", true, {940, 1300});
    ui.selectColor = &colour;
    Element& colourBox = b.content(colour);
    b.backButton(colourBox, {-380, 560}, [&ui] { ui.selectColorBackButtonAction(); });
    b.label(colourBox, "Title", {0, 480}, 64, T(19));
    for (int c = 0; c < 4; ++c) {
        const Vec2 at{c % 2 == 0 ? -200.0f : 200.0f, c < 2 ? 180.0f : -220.0f};
        b.button(colourBox, kColourButtons[static_cast<std::size_t>(c)], at, {320, 320},
                 kColourPictures[static_cast<std::size_t>(c)], {},
                 [&ui, c] { ui.SelectColorButton(c); });
    }

    Element& local = b.panel("Local", true, {980, 1500});
    ui.Local = &local;
    Element& tab = b.content(local);
    b.backButton(tab, {-400, 660}, [&ui] { ui.CloseLocalTab(); });
    b.label(tab, "Title", {0, 590}, 64, D(0));
    const Vec2 countSize{280, 200};
    ui.twoPlayersButton = &b.button(tab, "TwoButton", {-310, 380}, countSize, "button_green", T(59),
                                    [&ui] { ui.twoPlayersButtonAction(); });
    ui.threePlayersButton = &b.button(tab, "ThreeButton", {0, 380}, countSize, "button_blue", T(60),
                                      [&ui] { ui.threePlayersButtonAction(); });
    ui.fourPlayersButton = &b.button(tab, "FourButton", {310, 380}, countSize, "button_orange",
                                     T(61), [&ui] { ui.fourPlayersButtonAction(); });
    // Rows of marker and name; the markers start as the four-player layout, the tab's count
    // before any count button is pressed.
    const std::array<Element**, 4> fields = {&ui.player1, &ui.player2, &ui.player3, &ui.player4};
    const std::array<Element**, 4> pins = {&ui.pin1, &ui.pin2, &ui.pin3, &ui.pin4};
    const std::array<std::string, 4> startPins = {"pin_red", ui.greenPin, ui.yellowPin, ui.bluePin};
    for (std::size_t i = 0; i < 4; ++i) {
        const float y = 170.0f - 160.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        *pins[i] = &b.box(tab, "Pin" + n, {-360, y}, {90, 90}, startPins[i]);
        *fields[i] = &b.nameField(tab, "NameField" + n, {80, y});
    }
    b.button(tab, "StartButton", {0, -560}, kMenuButton, "button_green", T(17),
             [&ui] { ui.StartButtonAction(); });
}

}  // namespace scene::detail
