// The texts of the screens that came after the fixed tables: {key, English, Turkish}.
#include <array>

#include "localization/TextTables.h"

namespace localization {

namespace {

constexpr std::array<TextRow, 3> kExtraTextRows{{
    {"Notice.NotSaved", "Could not save", "Kaydedilemedi"},
    // {0} stands for the number of entries.
    {"Notice.RepairedWithCoins",
     "Your saved data was damaged and has been repaired: your coins and {0} other entries were "
     "kept.",
     "Kayıtlı verileriniz bozulmuştu ve onarıldı: altınlarınız ve {0} kayıt daha korundu."},
    {"Notice.RepairedNoCoins",
     "Your saved data was damaged: {0} entries were kept, but your coins could not be read.",
     "Kayıtlı verileriniz bozulmuştu: {0} kayıt korundu, ancak altınlarınız okunamadı."},
}};

}  // namespace

std::span<const TextRow> ExtraTextRows() {
    return kExtraTextRows;
}

}  // namespace localization
