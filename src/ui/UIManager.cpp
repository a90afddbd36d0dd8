#include "ui/UIManager.h"

#include <algorithm>

#include "match/GameManager.h"

namespace ui {

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
    if (instance == this) instance = nullptr;
}

void UIManager::Awake() {
    instance = this;
}

int UIManager::speedIndex() {
    // Callers get index 0 while no screen manager exists; otherwise the stored value is held
    // within 0 to 2.
    if (instance == nullptr) return 0;
    return std::clamp(instance->gameSpeedIndex, 0, 2);
}

std::string UIManager::localName(int i) const {
    const platform::Element* field = localNames[static_cast<std::size_t>(i)];
    return field != nullptr && field->input ? field->input->text : std::string{};
}

void UIManager::showAd1() {
    auto* gm = match::GameManager::instance;
    if (gm != nullptr && gm->Dice != nullptr && gm->Dice->button) gm->Dice->button->enabled = true;
}

void UIManager::showLosePanel(int, int) {
    if (YouLosePanel != nullptr) YouLosePanel->setActive(true);
}

void UIManager::showLocalWin(int) {
    if (LocalWinPanel != nullptr) LocalWinPanel->setActive(true);
}

void UIManager::openSpinPanel() {
    if (spinPanel != nullptr) spinPanel->setActive(true);
}

void UIManager::WinPanelTween() {
    if (WinPanel != nullptr) WinPanel->setActive(true);
}

}  // namespace ui
