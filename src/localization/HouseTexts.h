#pragma once
// The texts of the desktop's own stand-ins for outside services (the house ads, the local
// leaderboard screen) in both languages. They are not screen labels of the language manager:
// they follow the language it has set.
#include <string_view>

namespace localization {

// The text of `key` in the active language; empty for a key that is not one of these.
std::string_view houseText(std::string_view key);

}  // namespace localization
