// The avatar and name chooser, and the debug tools that the hidden debug code reveals.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"
#include "store/KeyValueStore.h"

namespace ui {

using detail::localized;
using platform::Element;

namespace {
constexpr std::size_t kConsoleLines = 60;  // what fits the console's page
}

Element* UIManager::nameField() const {
    Element* box = ChooseAvatarPanel != nullptr ? ChooseAvatarPanel->child(0) : nullptr;
    return box != nullptr ? box->child(2) : nullptr;
}

void UIManager::selectAvatar(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= avatarCells.size()) return;
    avatarID = index;
    if (avatarChooser == nullptr) return;
    Element& cell = *avatarCells[static_cast<std::size_t>(index)];
    avatarChooser->setParent(cell, false);
    avatarChooser->localPosition = {0, 0};
}

void UIManager::OpenChooseAvatarPanel(int index) {
    localAvatarIndex = index;
    auto* gm = match::GameManager::instance;
    if (gm == nullptr) return;
    if (gm->UserMode == 1) {
        detail::show(ChooseAvatarPanel);
        const bool defaultName = gm->PlayerName == "Player" || gm->PlayerName == "Oyuncu";
        detail::setField(nameField(), defaultName ? localized("Player") : gm->PlayerName);
        // A damaged stored index shows the nearest avatar rather than none.
        const int last = std::max(0, static_cast<int>(avatarCells.size()) - 1);
        selectAvatar(std::clamp(gm->AvatarId, 0, last));
    } else if (gm->UserMode == 0) {
        platform::Log::info(std::to_string(gm->labels.size()) + " " + std::to_string(index));
        if (index >= 0 && static_cast<std::size_t>(index) < gm->labels.size())
            detail::setField(nameField(),
                             detail::textOf(gm->labels[static_cast<std::size_t>(index)]));
        GetAvatar(index);
        detail::show(ChooseAvatarPanel);
    }
}

void UIManager::GetAvatar(int index) {
    auto* gm = match::GameManager::instance;
    if (gm == nullptr || index < 0 || index > 3) return;
    const Element* block = gm->PlayerAvatars[static_cast<std::size_t>(index)];
    const Element* picture = block != nullptr ? block->child(0) : nullptr;
    if (picture == nullptr || !picture->picture) return;
    const auto it = std::find(Avatars.begin(), Avatars.end(), picture->picture->sprite);
    if (it != Avatars.end()) selectAvatar(static_cast<int>(it - Avatars.begin()));
}

void UIManager::chooseAvatar(int avatarId) {
    selectAvatar(avatarId);
}

void UIManager::chooseAvatarSaveButtonAction() {
    const std::string name = detail::fieldText(nameField());
    if (isDebugCode(name)) {
        OpenDebugConsole();
        for (Element* b : testButtons)
            detail::show(b);
    }
    auto* gm = match::GameManager::instance;
    const bool known = avatarID >= 0 && static_cast<std::size_t>(avatarID) < Avatars.size();
    if (gm != nullptr && gm->UserMode == 1) {
        Element& picture = gm->avatarPart(gm->PlayerchoosedColor, 0);
        if (known && picture.picture)
            picture.picture->sprite = Avatars[static_cast<std::size_t>(avatarID)];
        detail::setText(gm->p1, name);
        auto& store = platform::KeyValueStore::current();
        store.SetInt("Avatar", avatarID);
        store.SetString("PlayerName", detail::textOf(gm->p1));
        gm->PlayerName = detail::textOf(gm->p1);
        gm->AvatarId = avatarID;
        store.Save();
    } else if (gm != nullptr && gm->UserMode == 0) {
        const auto seat = static_cast<std::size_t>(localAvatarIndex);
        if (localAvatarIndex >= 0 && seat < gm->labels.size())
            detail::setText(gm->labels[seat], name);
        if (localAvatarIndex >= 0 && localAvatarIndex <= 3 && known) {
            Element& picture = gm->avatarPart(localAvatarIndex, 0);
            if (picture.picture)
                picture.picture->sprite = Avatars[static_cast<std::size_t>(avatarID)];
        }
    }
    detail::hide(ChooseAvatarPanel);
}

// ---- debug tools ----

bool UIManager::isDebugCode(const std::string& name) {
    // An empty code switches the tools off rather than opening them for every empty name.
    const std::string code = platform::Settings::get("debug.code");
    return !code.empty() && name == code;
}

void UIManager::OpenDebugConsole() {
    refreshDebugConsole();
    detail::show(debugConsole);
}

void UIManager::refreshDebugConsole() {
    const auto& recent = platform::Log::recent();
    const std::size_t first = recent.size() > kConsoleLines ? recent.size() - kConsoleLines : 0;
    std::string text;
    for (std::size_t i = first; i < recent.size(); ++i) {
        const auto& line = recent[i];
        text += line.level == platform::LogLevel::Error     ? "E "
                : line.level == platform::LogLevel::Warning ? "W "
                                                            : "I ";
        text += line.text;
        text += '\n';
    }
    detail::setText(debugConsoleText, text);
}

}  // namespace ui
