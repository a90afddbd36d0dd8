// The three end-of-match panels: the win panel of a game against the computer, the local win
// panel and the lose panel.
#include <array>

#include "screens/PanelBuilder.h"
#include "screens/UIManager.h"

namespace scene::detail {

namespace {
constexpr Vec2 kLoseHeaderSize{900, 360};
constexpr Vec2 kLoseMiddleSize{900, 300};
constexpr Vec2 kLoseFooterSize{900, 400};
}  // namespace

void buildEndOfMatchPanels(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;

    Element& local = b.panel("localWinPanel", true, {900, 900});
    ui.localWinPanel = &local;
    Element& localBox = b.content(local);
    b.box(localBox, "Ribbon", {0, 380}, {760, 180}, "win_ribbon");
    b.label(localBox, "Title", {0, 380}, 64, T(55));
    ui.winLocalNameText = &b.plainLabel(localBox, "WinnerName", {0, 130}, 80);
    b.label(localBox, "YouWon", {0, 0}, 56, D(26));
    Element& close = b.button(localBox, "CloseButton", {0, -300}, {560, 140}, "button_green", D(25),
                              [&ui] { ui.LocalWinPanelCloseButtonAction(); });
    close.tag = "backbutton";

    // The content's order is relied on: the coin label is its tenth element and the
    // double-coins button its eleventh (the reward of the advertising facade addresses them so).
    Element& win = b.panel("WinAIPanel", true, {940, 1320});
    ui.WinAIPanel = &win;
    Element& winBox = b.content(win);
    b.box(winBox, "Ribbon", {0, 560}, {800, 180}, "win_ribbon");
    b.label(winBox, "Title", {0, 560}, 64, T(34));
    struct Line {
        int caption;
        const char* name;
        Element* ui::UIManager::*field;
    };
    const std::array<Line, 4> lines = {{
        {35, "MatchWon", &ui::UIManager::WinAIGameMode},
        {36, "WinStreak", &ui::UIManager::WinAIStreak},
        {37, "SpeedBonus", &ui::UIManager::WinAIMoveCount},
        {38, "TotalCoins", &ui::UIManager::WinAITotal},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = 360.0f - 130.0f * static_cast<float>(i);
        const std::string name = lines[i].name;
        // The caption ends short of the total's coin; a long one takes two lines.
        b.label(winBox, name + "Caption", {-200, y}, 44, T(lines[i].caption), 400, 112)
            .label->align = platform::TextAlign::Left;
        Element& value = b.label(winBox, name, {260, y}, 48, {}, 300);
        value.label->align = platform::TextAlign::Right;
        ui.*(lines[i].field) = &value;
    }
    // The total is the panel's coin label too: the tally rolls it to the multiplied coins.
    b.box(*ui.WinAITotal, "Coin", {-190, 0}, {70, 70}, "coin");
    Element& twice = b.button(winBox, "DoubleCoinsButton", {0, -300}, {700, 140}, "button_watch",
                              T(39), nullptr);  // asks the advertising facade for a video
    twice.setActive(false);
    ui.doubleCoinsButton = &twice;
    Element& factor = b.label(winBox, "Multiplier", {300, -120}, 72, {}, 240);
    factor.label->color.a = 0.0f;  // transparent at rest
    ui.multiplier = &factor;
    Element& go = b.button(winBox, "ContinueButton", {0, -500}, {560, 140}, "button_green", T(56),
                           [&ui] { ui.youWinReport(); });
    go.tag = "backbutton";
    ui.winContinueButton = &go;

    // The lose panel: header, middle area (its first element is the top line of the name
    // list) and footer (its second element the try-again button), stacked top to bottom.
    Element& lose = b.panel("YouLosePanel", true, kLoseHeaderSize, "lose_header");
    ui.LosePanel = &lose;
    Element& header = b.content(lose);
    header.name = "Header";
    header.localPosition = {0, 400};
    b.label(header, "Title", {0, 110}, 64, T(40));
    b.label(header, "WinnerCaption", {0, 10}, 44, T(41));
    ui.LosePanelWinnerText = &b.plainLabel(header, "WinnerName", {0, -90}, 60);
    const float headerBottom = header.localPosition.y - kLoseHeaderSize.y / 2;
    Element& middle = b.box(lose, "Middle", {0, headerBottom - kLoseMiddleSize.y / 2},
                            kLoseMiddleSize, "lose_middle");
    Element& topLine = b.box(middle, "TopLine", {0, kLoseMiddleSize.y / 2}, {820, 4});
    b.label(topLine, "Caption", {0, -55}, 40, T(42));
    Element& bar =
        b.box(middle, "LoseBar", {0, topLine.localPosition.y - 130}, {800, 100}, "name_bar");
    b.plainLabel(bar, "Name", {0, 0}, 48, 760);
    ui.loseBar = &bar;
    Element& footer = b.box(lose, "Footer", {0, middle.localPosition.y - kLoseMiddleSize.y / 2},
                            kLoseFooterSize, "lose_footer");
    // The footer's centre lies on the middle area's bottom edge, so it draws in its lower half.
    b.box(footer, "Divider", {0, 0}, {820, 8}, "divider");
    // As large as the other panels' closing buttons, in the footer's lower half.
    b.button(footer, "TryAgainButton", {0, -100}, {560, 130}, "button_green", T(43),
             [&ui] { ui.LosePanelTryAgainButtonAction(); });
}

}  // namespace scene::detail
