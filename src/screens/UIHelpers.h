#pragma once
// Small steps the screen manager's operations share: showing and hiding possibly missing scene
// elements, the menu click, localized and plain label texts.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Element.h"
#include "localization/LocalizationManager.h"
#include "screens/AudioManager.h"

namespace ui::detail {

inline void show(platform::Element* e) {
    if (e != nullptr) e->setActive(true);
}
inline void hide(platform::Element* e) {
    if (e != nullptr) e->setActive(false);
}
inline void click() {
    AudioManager::play(&AudioManager::menuClick);
}
inline std::string localized(std::string_view key) {
    return localization::LocalizationManager::GetLocalizedText(key);
}
// A localized text with "{0}", "{1}", ... (each once) replaced by the arguments in order.
inline std::string filledIn(std::string text, std::initializer_list<std::string_view> arguments) {
    std::size_t n = 0;
    for (const std::string_view value : arguments) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}
inline void setText(platform::Element* e, const std::string& text) {
    if (e != nullptr && e->label) e->label->text = text;
}
inline std::string textOf(const platform::Element* e) {
    return e != nullptr && e->label ? e->label->text : std::string{};
}
// Sets a name field as typing does.
inline void setField(platform::Element* field, const std::string& text) {
    if (field != nullptr && field->input) field->input->setText(text);
}
inline std::string fieldText(const platform::Element* field) {
    return field != nullptr && field->input ? field->input->text : std::string{};
}

}  // namespace ui::detail
