// The texts of the screens that came after the fixed tables: {key, English, Turkish}.
#include <array>

#include "localization/TextTables.h"

namespace localization {

namespace {

constexpr std::array<TextRow, 20> kExtraTextRows{{
    {"Stats.Title", "Statistics", "İstatistikler"},
    {"Stats.Players2", "2\nPlayers", "2\nOyuncu"},
    {"Stats.Players3", "3\nPlayers", "3\nOyuncu"},
    {"Stats.Players4", "4\nPlayers", "4\nOyuncu"},
    {"Stats.Played", "Played", "Oynanan"},
    {"Stats.Won", "Won", "Kazanılan"},
    {"Stats.Lost", "Lost", "Kaybedilen"},
    {"Stats.WinRate", "Win Rate", "Kazanma Oranı"},
    {"Stats.Streak", "Current Streak", "Güncel Seri"},
    {"Stats.BestStreak", "Best Streak", "En İyi Seri"},
    {"Stats.Coins", "Coins Won", "Kazanılan Altın"},
    {"Stats.MeanLength", "Average Length", "Ortalama Süre"},
    {"Stats.Finished", "Finished", "Tamamlanan"},
    // {0} stands for the number.
    {"Stats.Percent", "{0}%", "%{0}"},
    {"Stats.Reset", "Reset", "Sıfırla"},
    {"Stats.ResetTitle", "Reset Statistics", "İstatistikleri Sıfırla"},
    {"Stats.ResetQuestion", "Erase all statistics? This cannot be undone.",
     "Tüm istatistikler silinsin mi? Bu işlem geri alınamaz."},
    {"Opponents", "Opponents", "Rakipler"},
    {"Opponents.Standard", "Standard", "Standart"},
    {"Opponents.Expert", "Expert", "Uzman"},
}};

}  // namespace

std::span<const TextRow> ExtraTextRows() {
    return kExtraTextRows;
}

}  // namespace localization
