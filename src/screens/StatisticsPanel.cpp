// The statistics panel: a page for each mode of the games against the computer and of the local
// games, each a table by number of players, and the reset prompt over it.
#include <algorithm>
#include <cmath>
#include <string>

#include "screens/StatisticsManager.h"
#include "screens/UIHelpers.h"

namespace ui {

using detail::click;
using detail::hide;
using detail::show;

namespace {

constexpr const char* kNoValue = "-";
constexpr const char* kTabPicture = "button_blue";
constexpr const char* kCurrentTabPicture = "button_orange";

std::string percentText(std::optional<int> percent) {
    if (!percent) return kNoValue;
    return detail::filledIn(detail::localized("Stats.Percent"), {std::to_string(*percent)});
}

// Minutes and seconds, with hours in front from the first hour on.
std::string lengthText(std::optional<double> seconds) {
    if (!seconds) return kNoValue;
    const auto total = static_cast<long long>(std::llround(std::min(*seconds, 1e15)));
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s)
                 : std::to_string(m) + ":" + two(s);
}

// The tab shown takes no press and stands out.
void markTab(platform::Element* tab, bool current) {
    if (tab == nullptr) return;
    if (tab->button) tab->button->interactable = !current;
    if (tab->picture) tab->picture->sprite = current ? kCurrentTabPicture : kTabPicture;
}

}  // namespace

void StatisticsManager::StatisticsButtonAction() {
    if (instance != nullptr) instance->OpenStatisticsPanel();
}

void StatisticsManager::OpenStatisticsPanel() {
    click();
    refresh();
    show(statisticsPanel);
}

void StatisticsManager::KindButtonAction(bool local) {
    click();
    localPage = local;
    refresh();
}

void StatisticsManager::ModeButtonAction(int _mode) {
    click();
    pageMode = std::clamp(_mode, 0, 2);
    refresh();
}

void StatisticsManager::OpponentsButtonAction(int opponents) {
    click();
    opponentsPage = std::clamp(opponents, 0, 2);
    refresh();
}

void StatisticsManager::CloseButtonAction() {
    click();
    hide(resetPanel);
    hide(statisticsPanel);
}

void StatisticsManager::ResetButtonAction() {
    click();
    show(resetPanel);
}

void StatisticsManager::ResetYesButtonAction() {
    click();
    statistics_.clearRecords();
    save();
    hide(resetPanel);
    refresh();
}

void StatisticsManager::ResetNoButtonAction() {
    click();
    hide(resetPanel);
}

void StatisticsManager::refresh() {
    markTab(kindTabs[0], !localPage);
    markTab(kindTabs[1], localPage);
    for (std::size_t m = 0; m < modeTabs.size(); ++m)
        markTab(modeTabs[m], static_cast<int>(m) == pageMode);
    for (std::size_t o = 0; o < opponentTabs.size(); ++o) {
        markTab(opponentTabs[o], static_cast<int>(o) == opponentsPage);
        if (opponentTabs[o] != nullptr) opponentTabs[o]->setActive(!localPage);
    }
    if (computerTable != nullptr) computerTable->setActive(!localPage);
    if (localTable != nullptr) localTable->setActive(localPage);
    for (std::size_t column = 0; column < 3; ++column) {
        const int players = static_cast<int>(column) + 2;
        const match::ComputerRecord& c =
            opponentsPage == 2 ? statistics_.easy(pageMode, players)
                               : statistics_.computer(pageMode, players, opponentsPage == 1);
        const std::array<std::string, kComputerRows> computer = {
            std::to_string(c.played), std::to_string(c.won),
            std::to_string(c.lost),   percentText(match::winPercent(c)),
            std::to_string(c.streak), std::to_string(c.bestStreak),
            std::to_string(c.coins),  lengthText(match::meanSeconds(c.finished, c.seconds)),
        };
        for (std::size_t row = 0; row < kComputerRows; ++row)
            detail::setText(computerCells[row][column], computer[row]);
        const match::LocalRecord& l = statistics_.local(pageMode, players);
        const std::array<std::string, kLocalRows> local = {
            std::to_string(l.played),
            std::to_string(l.finished),
            lengthText(match::meanSeconds(l.finished, l.seconds)),
        };
        for (std::size_t row = 0; row < kLocalRows; ++row)
            detail::setText(localCells[row][column], local[row]);
    }
}

}  // namespace ui
