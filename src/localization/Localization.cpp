#include "localization/Localization.h"

#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "localization/TextTables.h"

namespace Talvik {

namespace Localization {

void LoadAllLocalization() {
    LoadTrText();
    LoadEnText();
}

// Does nothing while there is no manager, so a call made too early has to be repeated once one
// exists; LoadEnText behaves the same way.
void LoadTrText() {
    if (auto* manager = localization::LocalizationManager::instance)
        manager->trText = localization::BuildTrText();
}

void LoadEnText() {
    if (auto* manager = localization::LocalizationManager::instance)
        manager->enText = localization::BuildEnText();
}

}  // namespace Localization

namespace Debug {

std::string_view ColorName(int colorID) {
    switch (colorID) {
        case 0:
            return "red";
        case 1:
            return "blue";
        case 2:
            return "orange";
        case 3:
            return "yellow";
        case 4:
            return "green";
        case 5:
            return "black";
        // IDs outside 0 to 5, negative ones included, end up here, so a message is always given
        // some colour.
        default:
            return "white";
    }
}

void Log(std::string_view message, int colorID) {
    std::string line = "<color=";
    line += ColorName(colorID);
    line += '>';
    line += message;
    line += "</color>";
    platform::Log::info(line);
}

}  // namespace Debug

}  // namespace Talvik
