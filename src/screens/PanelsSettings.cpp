// The settings panel with its switches and buttons, and the three rules pages in a ring.
#include <array>
#include <functional>

#include "screens/PanelBuilder.h"
#include "screens/UIManager.h"

namespace scene::detail {

namespace {

// One rules page: a heading and a text for each of the four topics.
struct RulesPage {
    const char* name;
    Caption title;
    Caption rightArrowCaption;
    std::array<Caption, 4> headings;  // first move, winning, capturing, safe squares
    std::array<Caption, 4> texts;
    void (ui::UIManager::*left)();
    void (ui::UIManager::*right)();
    Element* ui::UIManager::*field;
};

void buildRulesPage(PanelBuilder& b, const RulesPage& page) {
    ui::UIManager& ui = b.ui;
    Element& p = b.panel(page.name, true, {960, 1560});
    ui.*(page.field) = &p;
    Element& box = b.content(p);
    b.button(box, "CloseButton", {400, 700}, {100, 100}, "button_close", {}, [&ui, &p] {
         ui.CloseButtonAction(&p);
     }).tag = "backbutton";
    b.label(box, "Title", {0, 690}, 64, page.title, 600);
    for (std::size_t i = 0; i < 4; ++i) {
        const float y = 500.0f - 290.0f * static_cast<float>(i);
        b.label(box, "Heading" + std::to_string(i + 1), {0, y}, 50, page.headings[i]);
        b.label(box, "Text" + std::to_string(i + 1), {0, y - 120}, 38, page.texts[i], 860, 150);
    }
    const auto left = page.left;
    const auto right = page.right;
    b.button(box, "LeftArrow", {-380, -690}, {120, 120}, "arrow_left", {},
             [&ui, left] { (ui.*left)(); });
    Element& r = b.button(box, "RightArrow", {380, -690}, {120, 120}, "arrow_right", {},
                          [&ui, right] { (ui.*right)(); });
    if (page.rightArrowCaption.kind != Caption::Kind::None)
        b.label(r, "Next", {-190, 0}, 40, page.rightArrowCaption, 240);
}

}  // namespace

void buildSettingsAndRules(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;

    Element& settings = b.panel("Settings", true, {960, 1560});
    ui.Settings = &settings;
    Element& box = b.content(settings);
    b.button(box, "CloseButton", {400, 700}, {100, 100}, "button_close", {}, [&ui, &settings] {
         ui.CloseButtonAction(&settings);
     }).tag = "backbutton";
    b.label(box, "Title", {0, 690}, 64, T(1), 600);
    // Rows from the top: the switches, then the speed, language and opponents buttons.
    constexpr float kFirstRow = 575.0f, kRowPitch = 103.0f;
    auto row = [&](int i) { return kFirstRow - kRowPitch * static_cast<float>(i); };
    struct Switch {
        Caption caption;
        const char* name;
        Element* ui::UIManager::*field;
        void (ui::UIManager::*knob)();
    };
    const std::array<Switch, 6> switches = {{
        {T(4), "MusicSlider", &ui::UIManager::musicSlider, &ui::UIManager::musicKnobAction},
        {T(3), "SoundSlider", &ui::UIManager::soundSlider, &ui::UIManager::soundKnobAction},
        {T(5), "AutoRollSlider", &ui::UIManager::autoRollSlider,
         &ui::UIManager::autoRollKnobAction},
        {T(62), "UndoSlider", &ui::UIManager::undoSlider, &ui::UIManager::undoKnobAction},
        {K("Settings.ColourMarks"), "ColourMarksSlider", &ui::UIManager::colourMarksSlider,
         &ui::UIManager::colourMarksKnobAction},
        {K("Settings.Hint"), "HintSlider", &ui::UIManager::hintSlider,
         &ui::UIManager::hintKnobAction},
    }};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const float y = row(static_cast<int>(i));
        b.label(box, std::string(switches[i].name) + "Caption", {-200, y}, 46, switches[i].caption,
                460)
            .label->align = platform::TextAlign::Left;
        const auto knob = switches[i].knob;
        Element& track =
            b.switchControl(box, switches[i].name, {300, y}, [&ui, knob] { (ui.*knob)(); });
        ui.*(switches[i].field) = &track;
    }
    b.label(box, "SpeedCaption", {-200, row(6)}, 46, T(67), 460).label->align =
        platform::TextAlign::Left;
    Element& speed = b.button(box, "SpeedButton", {260, row(6)}, {300, 90}, "button_blue", {},
                              [&ui] { ui.ChangeGameSpeedButtonAction(); });
    ui.gameSpeedText = &b.label(speed, "Label", {0, 0}, 40, {}, 280);
    b.label(box, "LanguageCaption", {-200, row(7)}, 46, T(2), 460).label->align =
        platform::TextAlign::Left;
    Element& language = b.button(box, "LanguageButton", {260, row(7)}, {300, 90}, "button_blue", {},
                                 [&ui] { ui.ChangeLanguageButtonAction(); });
    b.texts().currentLanguage = &b.label(language, "Label", {0, 0}, 40, {}, 280);
    b.label(box, "OpponentsCaption", {-200, row(8)}, 46, K("Opponents"), 460).label->align =
        platform::TextAlign::Left;
    Element& opponents = b.button(box, "OpponentsButton", {260, row(8)}, {300, 90}, "button_blue",
                                  {}, [&ui] { ui.ChangeOpponentsButtonAction(); });
    ui.opponentsText = &b.label(opponents, "Label", {0, 0}, 40, {}, 280);
    ui.NewGameButton = &b.button(box, "NewGameButton", {0, -410}, {620, 110}, "button_green", T(8),
                                 [&ui] { ui.NewGameButtonAction(); });
    b.button(box, "HowToPlayButton", {0, -535}, {620, 110}, "button_orange", T(6),
             [&ui] { ui.HowToPlayButtonAction(); });
    // Opens the leaderboard service's own screen; bound when the leaderboard manager exists.
    b.button(box, "LeaderboardButton", {0, -660}, {620, 110}, "button_blue", T(9),
             [&ui] { ui.ShowLeaderBoardButtonAction(); });

    using U = ui::UIManager;
    buildRulesPage(b, {"howToPlayQuick",
                       D(3),
                       D(2),
                       {T(21), T(22), T(23), T(24)},
                       {T(30), T(31), T(25), T(26)},
                       &U::QuickPanelLeftArrowAction,
                       &U::QuickPanelRightArrowAction,
                       &U::howToPlayQuick});
    buildRulesPage(b, {"howToPlayClassic",
                       D(1),
                       {},
                       {D(4), D(5), D(6), D(7)},
                       {T(27), T(28), D(8), D(9)},
                       &U::ClassicPanelLeftArrowAction,
                       &U::ClassicPanelRightArrowAction,
                       &U::howToPlayClassic});
    buildRulesPage(b, {"howToPlayMaster",
                       D(14),
                       {},
                       {D(10), D(11), D(12), D(13)},
                       {T(32), T(33), D(15), D(16)},
                       &U::MasterPanelLeftArrowAction,
                       &U::MasterPanelRightArrowAction,
                       &U::howToPlayMaster});
}

}  // namespace scene::detail
