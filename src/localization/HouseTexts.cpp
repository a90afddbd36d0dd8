/*
 * Finds the house ad and local leaderboard texts in a small constant table and asks for the
 * language in use at each lookup, so nothing has to be reloaded here when the language changes.
 */
#include "localization/HouseTexts.h"

#include <array>

#include "localization/Localization.h"
#include "localization/TextTables.h"

namespace localization {

namespace {

// {key, English, Turkish}. "REWARD_IN" is followed by the seconds left.
constexpr std::array<TextRow, 10> kHouseRows{{
    {"HOUSE_BANNER", "Three rule sets, one board: try them all",
     "Üç kural seti, tek tahta: hepsini deneyin"},
    {"HOUSE_THANKS", "Thanks for playing!", "Oynadığınız için teşekkürler!"},
    {"HOUSE_WATCH", "Watch to the end for your reward", "Ödülünüz için sonuna kadar izleyin"},
    {"HOUSE_REWARD_IN", "Reward in ", "Ödüle kalan: "},
    {"HOUSE_REWARD_EARNED", "Reward earned", "Ödül kazanıldı"},
    {"BOARD_TITLE", "Leaderboard", "Skor tablosu"},
    {"BOARD_NAME", "Name", "İsim"},
    {"BOARD_COINS", "Coins", "Altın"},
    {"BOARD_EMPTY", "No scores yet", "Henüz skor yok"},
    {"BOARD_UNREADABLE", "The leaderboard cannot be read", "Skor tablosu okunamıyor"},
}};

}  // namespace

std::string_view houseText(std::string_view key) {
    for (const TextRow& row : kHouseRows)
        if (row.key == key)
            return Talvik::Localization::UsesTurkishTable() ? row.turkish : row.english;
    // No text in the table is empty, so an empty result can only mean an unknown key. Keys must
    // match exactly, including case.
    return {};
}

}  // namespace localization
