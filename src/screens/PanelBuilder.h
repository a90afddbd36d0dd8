#pragma once
// The helpers the panel files share: panels with a backdrop and a content box, captioned
// buttons, labels that the language manager rewrites, switches with knobs.
#include <functional>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Math.h"
#include "screens/Panels.h"

namespace scene::detail {

using platform::Color;
using platform::Element;
using platform::Vec2;

// The dark backdrop behind every panel at rest.
inline constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.56f};
inline constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

// What a label shows: nothing, a text of the language manager's list, one of its duplicated
// labels, a fixed text, or the text of a key (`fixed` holds the key).
struct Caption {
    enum class Kind { None, List, Duplicate, Fixed, Key } kind = Kind::None;
    int index = 0;
    std::string fixed;
};
inline Caption T(int textListIndex) {
    return {Caption::Kind::List, textListIndex, {}};
}
inline Caption D(int duplicatedIndex) {
    return {Caption::Kind::Duplicate, duplicatedIndex, {}};
}
inline Caption F(std::string text) {
    return {Caption::Kind::Fixed, 0, std::move(text)};
}
inline Caption K(std::string key) {
    return {Caption::Kind::Key, 0, std::move(key)};
}

class PanelBuilder {
  public:
    PanelBuilder(Element& canvas, ui::UIManager& ui, match::GameManager& gm, PanelTexts& texts)
        : canvas(canvas), ui(ui), gm(gm), texts_(texts) {}

    Element& canvas;
    ui::UIManager& ui;
    match::GameManager& gm;

    // A full-canvas panel, hidden, with the backdrop as its picture and a content box as its
    // first element. Back-key panels carry the tag "panel".
    Element& panel(const std::string& name, bool backKey, Vec2 contentSize,
                   const std::string& contentSprite = "panel_bg");
    Element& content(Element& panel) const { return *panel.child(0); }
    PanelTexts& texts() { return texts_; }

    Element& box(Element& parent, const std::string& name, Vec2 at, Vec2 size,
                 const std::string& sprite = {});
    // A label one line high, or `height` high for a text of several lines.
    Element& label(Element& parent, const std::string& name, Vec2 at, float fontSize,
                   const Caption& caption, float width = 800.0f, float height = 0.0f);
    // A label for a text from outside (a typed name, the log): drawn as it is, without markup.
    Element& plainLabel(Element& parent, const std::string& name, Vec2 at, float fontSize,
                        float width = 800.0f);
    Element& button(Element& parent, const std::string& name, Vec2 at, Vec2 size,
                    const std::string& sprite, const Caption& caption,
                    std::function<void()> onClick);
    // A back button: found by the back key through its tag.
    Element& backButton(Element& parent, Vec2 at, std::function<void()> onClick);
    // A name field: a single-line input on a field picture.
    Element& nameField(Element& parent, const std::string& name, Vec2 at);
    // A two-position switch: a slider whose knob shows the state and takes presses.
    Element& switchControl(Element& parent, const std::string& name, Vec2 at,
                           std::function<void()> onKnob);

  private:
    void record(Element& label, const Caption& caption);
    PanelTexts& texts_;
};

// The panel groups, in drawing order (later ones draw over earlier ones).
void buildMatchScreenControls(PanelBuilder& b);
void buildStartAndMenus(PanelBuilder& b);
void buildEndOfMatchPanels(PanelBuilder& b);
void buildOfferShells(PanelBuilder& b);
void buildSettingsAndRules(PanelBuilder& b);
void buildAvatarChooser(PanelBuilder& b, const std::vector<std::string>& avatarPictures);
void buildStatisticsPanels(PanelBuilder& b);
void buildPromptsAndDebug(PanelBuilder& b);
// The top bar's sound button follows the settings switch (both built by then).
void linkSoundSwitch(PanelBuilder& b);

}  // namespace scene::detail
