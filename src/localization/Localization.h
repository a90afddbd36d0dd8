#pragma once
// The static side of localization: the active language code, the building of the language
// manager's two tables, and the coloured log line.
#include <string>
#include <string_view>

namespace Talvik {

namespace Localization {

// "tr" or "en". Stays "tr" until the language manager sets it; any value other than exactly
// "tr" reads the English table.
inline std::string Language = "tr";

inline bool UsesTurkishTable() {
    return Language == "tr";
}

// Build into the fields of LocalizationManager::instance, replacing earlier tables; nothing
// happens while there is no manager.
void LoadAllLocalization();  // Turkish, then English
void LoadTrText();
void LoadEnText();

}  // namespace Localization

namespace Debug {

// 0 red, 1 blue, 2 orange, 3 yellow, 4 green, 5 black, anything else white.
std::string_view ColorName(int colorID);
// Writes "<color=NAME>message</color>" as one info line.
void Log(std::string_view message, int colorID);

}  // namespace Debug

}  // namespace Talvik
