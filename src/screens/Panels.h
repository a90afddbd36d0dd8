#pragma once
// Builds every panel of the screen manager over the match screen on the 1080 x 1920 canvas
// (origin at its centre, y up), wires the screen manager's scene fields and binds the controls
// to its operations. The labels the language manager rewrites are placed on the panels and
// handed back for binding.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Element.h"
#include "localization/LocalizationManager.h"

namespace match {
class GameManager;
}
namespace ui {
class UIManager;
}

namespace scene {

inline constexpr std::size_t kTextListSize = 74;
inline constexpr std::size_t kDuplicatedTextListSize = localization::kDuplicatedTextKeys.size();

// The labels of the language manager's lists, where the panels put them.
struct PanelTexts {
    std::array<platform::Element*, kTextListSize> textList{};  // label i shows "textList_i"
    std::array<platform::Element*, kDuplicatedTextListSize> duplicatedTextList{};
    platform::Element* currentLanguage = nullptr;  // the settings label naming the language
    // Labels that show the text of a key of their own.
    std::vector<std::pair<platform::Element*, std::string>> keyed;
};

// Creates the panels under `canvas` after the match screen `ui.Game`, which must be set, and
// binds the avatar buttons of the match screen to the chooser. The start screen is left shown
// and every overlay hidden. `avatarPictures` are the avatars the chooser offers.
PanelTexts buildPanels(platform::Element& canvas, ui::UIManager& ui, match::GameManager& gm,
                       const std::vector<std::string>& avatarPictures);

// A scene label as the language manager sees it.
class ElementTextLabel final : public localization::TextLabel {
  public:
    explicit ElementTextLabel(platform::Element& element) : element_(element) {}
    void setText(const std::string& text) override;
    const std::string& text() const override;

  private:
    platform::Element& element_;
};

// Points the manager's lists at the placed labels; `keep` owns the adapters.
void bindTexts(localization::LocalizationManager& manager, const PanelTexts& texts,
               std::vector<std::unique_ptr<ElementTextLabel>>& keep);

}  // namespace scene
