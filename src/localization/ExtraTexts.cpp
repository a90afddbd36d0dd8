// The texts of the screens that came after the fixed tables: {key, English, Turkish}.
#include <span>

#include "localization/TextTables.h"

namespace localization {

namespace {

constexpr TextRow kExtraTextRows[] = {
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
    {"Notice.NotSaved", "Could not save", "Kaydedilemedi"},
    // {0} stands for the number of entries.
    {"Notice.RepairedWithCoins",
     "Your saved data was damaged and has been repaired: your coins and {0} other entries were "
     "kept.",
     "Kayıtlı verileriniz bozulmuştu ve onarıldı: altınlarınız ve {0} kayıt daha korundu."},
    {"Notice.RepairedNoCoins",
     "Your saved data was damaged: {0} entries were kept, but your coins could not be read.",
     "Kayıtlı verileriniz bozulmuştu: {0} kayıt korundu, ancak altınlarınız okunamadı."},
    // The desktop's own stand-ins for outside services: the house ads and the local
    // leaderboard screen. "HOUSE_REWARD_IN" is followed by the seconds left.
    {"HOUSE_BANNER", "Three rule sets, one board: try them all",
     "Üç kural seti, tek tahta: hepsini deneyin"},
    {"HOUSE_THANKS", "Thanks for playing!", "Oynadığınız için teşekkürler!"},
    {"HOUSE_WATCH", "Watch to the end for your reward", "Ödülünüz için sonuna kadar izleyin"},
    {"HOUSE_REWARD_IN", "Reward in ", "Ödüle kalan: "},
    {"BOARD_TITLE", "Leaderboard", "Skor tablosu"},
    {"BOARD_NAME", "Name", "İsim"},
    {"BOARD_COINS", "Coins", "Altın"},
    {"BOARD_EMPTY", "No scores yet", "Henüz skor yok"},
    {"BOARD_UNREADABLE", "The leaderboard cannot be read", "Skor tablosu okunamıyor"},
    {"Settings.ColourMarks", "Colour Marks", "Renk İşaretleri"},
    {"Settings.Hint", "Hint", "İpucu"},
    {"Opponents", "Opponents", "Rakipler"},
    {"Opponents.Standard", "Standard", "Standart"},
    {"Opponents.Expert", "Expert", "Uzman"},
    {"Opponents.Easy", "Easy", "Kolay"},
    // The headless demo's sentences: {0} stands for the seat's colour, {1} for the roll, the
    // squares walked, or the owner of the captured piece (a colour's ".Of" form).
    {"Demo.Rolls", "{0} rolls a {1}", "{0} {1} attı"},
    {"Demo.LeavesBase", "{0} leaves the base", "{0} üssünden bir taş çıkarır"},
    {"Demo.Moves", "{0} moves a piece {1} squares", "{0} bir taşını {1} kare ilerletir"},
    {"Demo.MovesOne", "{0} moves a piece 1 square", "{0} bir taşını 1 kare ilerletir"},
    {"Demo.BringsHome", "{0} brings a piece home", "{0} bir taşını bitişe getirir"},
    {"Demo.Captures", "{0} captures {1} piece", "{0}, {1} taşını alır"},
    {"Demo.CannotMove", "{0} cannot move", "{0} oynayamaz"},
    {"Demo.Wins", "{0} wins", "{0} kazanır"},
    // {0} stands for the number of rolls, {1} for the seconds.
    {"Demo.Summary", "{0} rolls, {1} seconds of game time", "{0} atış, {1} saniye oyun süresi"},
    {"Colour.Red", "Red", "Kırmızı"},
    {"Colour.Green", "Green", "Yeşil"},
    {"Colour.Yellow", "Yellow", "Sarı"},
    {"Colour.Blue", "Blue", "Mavi"},
    {"Colour.Red.Of", "Red's", "Kırmızı'nın"},
    {"Colour.Green.Of", "Green's", "Yeşil'in"},
    {"Colour.Yellow.Of", "Yellow's", "Sarı'nın"},
    {"Colour.Blue.Of", "Blue's", "Mavi'nin"},
    {"Resume.Continue", "Continue", "Devam Et"},
    // {0} stands for the mode, {1} for the number of players.
    {"Resume.Computer", "{0} · {1} players · against the computer",
     "{0} · {1} oyuncu · bilgisayara karşı"},
    {"Resume.Local", "{0} · {1} players · local game", "{0} · {1} oyuncu · yerel oyun"},
    {"Resume.Damaged", "The saved match could not be read and was dropped.",
     "Kaydedilen maç okunamadı ve silindi."},
};

}  // namespace

std::span<const TextRow> ExtraTextRows() {
    return kExtraTextRows;
}

}  // namespace localization
