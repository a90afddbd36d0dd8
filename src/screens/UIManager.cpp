// The screen manager's life: creation, start, and the small accessors other managers use. Its
// operations live in ScreenFlow.cpp, Preferences.cpp, EndOfMatchPanels.cpp, AvatarChooser.cpp,
// Offers.cpp and ServiceHooks.cpp.
#include "screens/UIManager.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "screens/StoreNotices.h"
#include "screens/TableHint.h"
#include "screens/UIHelpers.h"

namespace ui {

UIManager* UIManager::instance = nullptr;

UIManager::UIManager() = default;

UIManager::~UIManager() {
    if (instance == this) instance = nullptr;
    if (auto* engine = platform::Engine::currentOrNull();
        engine != nullptr && engine->id() == backKeyEngine_)
        engine->removeCallback(backKeyCallback_);
}

void UIManager::Awake() {
    if (LosePanel != nullptr && LosePanel->child(1) != nullptr) {
        midPanelHeight = LosePanel->child(1)->size.y;
        losePanelRest_ = LosePanel->localPosition;
    }
    rewardedChoosedDice = 6;
    instance = this;
    readStoredSettings();
}

void UIManager::Start() {
    if (multiplier != nullptr) multiplierPos = multiplier->localPosition;
    readGameSpeed();
    readOpponents();
    attachSwitchHandlers();
    watchBackKey();
    if (Canvas != nullptr && StartGame != nullptr && StartGame->child(0) != nullptr)
        storeNotices_ = std::make_unique<StoreNotices>(*Canvas, *StartGame->child(0));
    if (Canvas != nullptr)
        if (platform::Element* glow = Canvas->find("HintGlow"))
            tableHint_ = std::make_unique<TableHint>(*glow);
    showTableHelp();
}

int UIManager::speedIndex() {
    if (instance == nullptr) return 0;
    return std::clamp(instance->gameSpeedIndex, 0, 2);
}

std::string UIManager::localName(int i) const {
    const std::array<platform::Element*, 4> fields = {player1, player2, player3, player4};
    if (i < 0 || i > 3) return {};
    return detail::fieldText(fields[static_cast<std::size_t>(i)]);
}

}  // namespace ui
