// The avatar and name chooser, the new-game confirmation, the debug console with the test
// buttons, the exit prompt and the tracking pre-prompt.
#include <array>
#include <string>

#include "game/GameManager.h"
#include "screens/PanelBuilder.h"
#include "screens/UIManager.h"

namespace scene::detail {

void buildAvatarChooser(PanelBuilder& b, const std::vector<std::string>& avatarPictures) {
    ui::UIManager& ui = b.ui;
    Element& chooser = b.panel("ChooseAvatarPanel", true, {960, 1400});
    ui.ChooseAvatarPanel = &chooser;
    Element& box = b.content(chooser);
    // Order matters: the name field is the content's third element.
    b.label(box, "Title", {0, 620}, 64, T(64), 700);
    Element& grid = b.box(box, "Grid", {0, 250}, {880, 520});
    constexpr int kColumns = 5;
    constexpr float kPitch = 170.0f;
    ui.avatarCells.clear();
    for (std::size_t i = 0; i < avatarPictures.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
        const Vec2 at{kPitch * static_cast<float>(column - 2), 170.0f - kPitch * row};
        const int index = static_cast<int>(i);
        ui.avatarCells.push_back(&b.button(grid, "Avatar" + std::to_string(i), at, {150, 150},
                                           avatarPictures[i], {},
                                           [&ui, index] { ui.chooseAvatar(index); }));
    }
    b.nameField(box, "NameField", {0, -170});
    b.button(box, "SaveButton", {0, -400}, {560, 140}, "button_green", T(65),
             [&ui] { ui.chooseAvatarSaveButtonAction(); });
    b.button(box, "CloseButton", {400, 620}, {100, 100}, "button_close", {}, [&ui, &chooser] {
         ui.CloseButtonAction(&chooser);
     }).tag = "backbutton";
    Element* home = ui.avatarCells.empty() ? &grid : ui.avatarCells.back();
    ui.avatarChooser = &b.box(*home, "AvatarFrame", {0, 0}, {170, 170}, "avatar_frame");

    // Each seat's avatar button opens the chooser for its block; blocks are by colour, and a
    // local game (the only one where the index picks a seat) always starts from colour 0.
    for (int c = 0; c < 4; ++c) {
        Element* block = b.gm.PlayerAvatars[static_cast<std::size_t>(c)];
        Element* avatarButton = block != nullptr ? block->child(1) : nullptr;
        if (avatarButton != nullptr && avatarButton->button)
            avatarButton->button->onClick.add([&ui, c] { ui.OpenChooseAvatarPanel(c); });
    }
}

void buildPromptsAndDebug(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;
    match::GameManager& gm = b.gm;

    Element& confirm = b.panel("startNewGame", true, {900, 700});
    ui.startNewGame = &confirm;
    Element& confirmBox = b.content(confirm);
    b.label(confirmBox, "Title", {0, 250}, 64, D(17));
    b.label(confirmBox, "Question", {0, 70}, 44, T(10), 800, 170);
    ui.startNewGameYesButton =
        &b.button(confirmBox, "YesButton", {-200, -180}, {320, 130}, "button_green", T(11),
                  [&ui] { ui.startNewGameYesButtonAction(); });
    ui.startNewGameNoButton =
        &b.button(confirmBox, "NoButton", {200, -180}, {320, 130}, "button_blue", T(12),
                  [&ui] { ui.startNewGameNoButtonAction(); });
    ui.startNewGameNoButton->tag = "backbutton";

    // The debug tools: hidden until the debug code is saved as the player's name. None of them
    // touches the coin balance.
    Element& tools = b.box(*ui.Game, "TestButtons", {0, -910}, {1080, 70});
    struct Tool {
        const char* name;
        const char* caption;
        float x;
        std::function<void()> action;
    };
    const std::array<Tool, 3> list = {{
        {"MakeEveryoneAIButton", "ALL AI", -330, [&gm] { gm.makeEveryoneAI(); }},
        {"MakeEveryonePlyButton", "ALL HUMAN", 0, [&gm] { gm.makeEveryonePly(); }},
        {"ConsoleButton", "CONSOLE", 330, [&ui] { ui.OpenDebugConsole(); }},
    }};
    for (const Tool& t : list) {
        Element& e =
            b.button(tools, t.name, {t.x, 0}, {300, 64}, "button_debug", F(t.caption), t.action);
        e.setActive(false);
        ui.testButtons.push_back(&e);
    }

    Element& console = b.panel("DebugConsole", true, {1000, 1700}, "console_bg");
    ui.debugConsole = &console;
    Element& consoleBox = b.content(console);
    b.button(consoleBox, "CloseButton", {430, 790}, {100, 100}, "button_close", {},
             [&ui, &console] { ui.CloseButtonAction(&console); })
        .tag = "backbutton";
    b.label(consoleBox, "Title", {0, 790}, 48, F("DEBUG CONSOLE"), 700);
    Element& lines = b.plainLabel(consoleBox, "Log", {0, 0}, 22, 960);
    lines.size.y = 1440;
    lines.label->align = platform::TextAlign::Left;
    ui.debugConsoleText = &lines;
    b.button(consoleBox, "RefreshButton", {0, -780}, {360, 100}, "button_debug", F("REFRESH"),
             [&ui] { ui.refreshDebugConsole(); });

    Element& exit = b.panel("ExitGamePanel", true, {900, 700});
    ui.ExitGamePanel = &exit;
    Element& exitBox = b.content(exit);
    b.label(exitBox, "Title", {0, 250}, 64, T(63));
    b.label(exitBox, "Question", {0, 70}, 44, T(29), 800, 170);
    b.button(exitBox, "YesButton", {-200, -180}, {320, 130}, "button_orange", D(22),
             [&ui] { ui.exitGame(); });
    b.button(exitBox, "NoButton", {200, -180}, {320, 130}, "button_blue", D(23), [&ui, &exit] {
         ui.CloseButtonAction(&exit);
     }).tag = "backbutton";

    // Shown before the system's tracking question on phones that ask it; its continue button
    // is bound by the tracking-consent hook.
    Element& tracking = b.panel("TrackingPrompt", false, {960, 1400});
    Element& trackingBox = b.content(tracking);
    b.label(trackingBox, "Heading", {0, 500}, 50, T(68), 880, 200);
    for (int i = 0; i < 3; ++i)
        b.label(trackingBox, "Reason" + std::to_string(i + 1), {0, 260.0f - 200.0f * i}, 44,
                T(69 + i), 860, 170);
    b.label(trackingBox, "Note", {0, -380}, 32, T(72), 860, 110);
    b.button(trackingBox, "ContinueButton", {0, -560}, {560, 140}, "button_green", T(73), nullptr);
}

}  // namespace scene::detail
