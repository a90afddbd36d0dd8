// The texts of the screens that came after the fixed tables: {key, English, Turkish}.
#include <array>

#include "localization/TextTables.h"

namespace localization {

namespace {

constexpr std::array<TextRow, 21> kExtraTextRows{{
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
    {"Resume.Continue", "Continue", "Devam Et"},
    // {0} stands for the mode, {1} for the number of players.
    {"Resume.Computer", "{0} · {1} players · against the computer",
     "{0} · {1} oyuncu · bilgisayara karşı"},
    {"Resume.Local", "{0} · {1} players · local game", "{0} · {1} oyuncu · yerel oyun"},
    {"Resume.Damaged", "The saved match could not be read and was dropped.",
     "Kaydedilen maç okunamadı ve silindi."},
}};

}  // namespace

std::span<const TextRow> ExtraTextRows() {
    return kExtraTextRows;
}

}  // namespace localization
