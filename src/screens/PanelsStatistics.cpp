// The statistics panel with its statistics manager, and the reset prompt drawn over it.
#include <array>
#include <string>

#include "screens/PanelBuilder.h"
#include "screens/StatisticsManager.h"

namespace scene::detail {

namespace {

constexpr std::array<float, 3> kColumnX = {40, 220, 400};  // 2, 3 and 4 players
constexpr float kColumnWidth = 180;
constexpr float kTitleX = -280;
constexpr float kTitleWidth = 400;
constexpr float kFirstRowY = 250;
constexpr float kRowPitch = 88;
constexpr float kFontSize = 38;

// Row titles on the left, one value label per number of players on the right.
template <std::size_t Rows>
Element& buildTable(PanelBuilder& b, Element& box, const std::string& name,
                    const std::array<const char*, Rows>& titleKeys,
                    std::array<std::array<Element*, 3>, Rows>& cells) {
    Element& table = b.box(box, name, {0, 0}, {1000, 1000});
    for (std::size_t row = 0; row < Rows; ++row) {
        const float y = kFirstRowY - kRowPitch * static_cast<float>(row);
        const std::string n = std::to_string(row + 1);
        Element& title =
            b.label(table, "Title" + n, {kTitleX, y}, kFontSize, K(titleKeys[row]), kTitleWidth);
        title.label->align = platform::TextAlign::Left;
        for (std::size_t c = 0; c < 3; ++c)
            cells[row][c] = &b.label(table, "Value" + n + "." + std::to_string(c + 2),
                                     {kColumnX[c], y}, kFontSize, {}, kColumnWidth);
    }
    return table;
}

}  // namespace

void buildStatisticsPanels(PanelBuilder& b) {
    Element& panel = b.panel("StatisticsPanel", true, {1000, 1600});
    auto& stats = panel.addBehaviour<ui::StatisticsManager>();
    stats.statisticsPanel = &panel;
    Element& box = b.content(panel);
    b.backButton(box, {-410, 710}, [&stats] { stats.CloseButtonAction(); });
    b.label(box, "Title", {0, 710}, 64, K("Stats.Title"), 640);

    const std::array<std::pair<const char*, const char*>, 2> kinds = {
        {{"ComputerTab", "textList_20"}, {"LocalTab", "textList_13"}}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool local = i == 1;
        stats.kindTabs[i] = &b.button(box, kinds[i].first, {local ? 230.0f : -230.0f, 575},
                                      {440, 110}, "button_blue", K(kinds[i].second),
                                      [&stats, local] { stats.KindButtonAction(local); });
    }
    const std::array<std::pair<const char*, const char*>, 3> modes = {
        {{"QuickTab", "Quick"}, {"ClassicTab", "Classic"}, {"MasterTab", "Master"}}};
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const int mode = static_cast<int>(m);
        stats.modeTabs[m] = &b.button(box, modes[m].first, {-310.0f + 310.0f * mode, 450},
                                      {290, 100}, "button_blue", K(modes[m].second),
                                      [&stats, mode] { stats.ModeButtonAction(mode); });
    }
    static constexpr std::array<const char*, 3> kHeaderKeys = {"Stats.Players2", "Stats.Players3",
                                                               "Stats.Players4"};
    for (std::size_t c = 0; c < 3; ++c) {
        Element& header = b.label(box, "Header" + std::to_string(c + 2), {kColumnX[c], 345}, 34,
                                  K(kHeaderKeys[c]), kColumnWidth);
        header.label->bold = true;
        header.size.y = 100;  // the number over the word
    }

    stats.computerTable = &buildTable<ui::StatisticsManager::kComputerRows>(
        b, box, "ComputerTable",
        {"Stats.Played", "Stats.Won", "Stats.Lost", "Stats.WinRate", "Stats.Streak",
         "Stats.BestStreak", "Stats.Coins", "Stats.MeanLength"},
        stats.computerCells);
    stats.localTable = &buildTable<ui::StatisticsManager::kLocalRows>(
        b, box, "LocalTable", {"Stats.Played", "Stats.Finished", "Stats.MeanLength"},
        stats.localCells);
    stats.localTable->setActive(false);
    // By the preference's values (0 Standard, 1 Expert, 2 Easy), shown from easy to hard.
    struct OpponentTab {
        const char* name;
        const char* key;
        float x;
    };
    const std::array<OpponentTab, 3> opponents = {{{"StandardTab", "Opponents.Standard", 0},
                                                   {"ExpertTab", "Opponents.Expert", 310},
                                                   {"EasyTab", "Opponents.Easy", -310}}};
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        const int page = static_cast<int>(i);
        stats.opponentTabs[i] =
            &b.button(box, opponents[i].name, {opponents[i].x, -480}, {290, 100}, "button_blue",
                      K(opponents[i].key), [&stats, page] { stats.OpponentsButtonAction(page); });
    }
    b.button(box, "ResetButton", {0, -640}, {420, 120}, "button_orange", K("Stats.Reset"),
             [&stats] { stats.ResetButtonAction(); });

    // Later than the panel, so it draws over it and the back key closes it first.
    Element& reset = b.panel("StatisticsReset", true, {900, 700});
    stats.resetPanel = &reset;
    Element& resetBox = b.content(reset);
    b.label(resetBox, "Title", {0, 250}, 60, K("Stats.ResetTitle"), 800);
    b.label(resetBox, "Question", {0, 80}, 44, K("Stats.ResetQuestion"), 800).size.y = 150;
    b.button(resetBox, "YesButton", {-200, -180}, {320, 130}, "button_orange", K("textList_11"),
             [&stats] { stats.ResetYesButtonAction(); });
    b.button(resetBox, "NoButton", {200, -180}, {320, 130}, "button_blue", K("textList_12"),
             [&stats] { stats.ResetNoButtonAction(); })
        .tag = "backbutton";
}

}  // namespace scene::detail
