// Pictures the panels use, by name (the window draws each name; "avatar_N" are the scene's
// avatar list):
//   panel_backdrop panel_bg logo win_ribbon console_bg input_bg divider coin name_bar
//   button_green button_blue button_orange button_watch button_back button_close button_debug
//   icon_settings icon_sound icon_autoroll icon_video arrow_left arrow_right
//   switch_track switch_on switch_off color_red color_green color_yellow color_blue
//   pin_red pin_green pin_yellow pin_blue avatar_0 .. avatar_12 avatar_frame
//   lose_header lose_middle lose_footer dice_face_1 .. dice_face_6 dice_marker wheel
//   wheel_pointer
#include "screens/Panels.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Wording.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "screens/PanelBuilder.h"
#include "screens/UIManager.h"

namespace scene {

namespace detail {

Element& PanelBuilder::panel(const std::string& name, bool backKey, Vec2 contentSize,
                             const std::string& contentSprite) {
    Element& p = canvas.addChild(name);
    p.size = kCanvasSize;
    p.addPicture("panel_backdrop").color = kBackdrop;
    if (backKey) p.tag = "panel";
    p.setActive(false);
    box(p, "Content", {0, 0}, contentSize, contentSprite);
    return p;
}

Element& PanelBuilder::box(Element& parent, const std::string& name, Vec2 at, Vec2 size,
                           const std::string& sprite) {
    Element& e = parent.addChild(name);
    e.localPosition = at;
    e.size = size;
    if (!sprite.empty()) e.addPicture(sprite);
    return e;
}

void PanelBuilder::record(Element& label, const Caption& caption) {
    const auto i = static_cast<std::size_t>(caption.index);
    switch (caption.kind) {
        case Caption::Kind::List:
            if (i < texts_.textList.size()) texts_.textList[i] = &label;
            break;
        case Caption::Kind::Duplicate:
            if (i < texts_.duplicatedTextList.size()) texts_.duplicatedTextList[i] = &label;
            break;
        case Caption::Kind::Fixed:
            label.label->text = caption.fixed;
            break;
        case Caption::Kind::Key:
            texts_.keyed.emplace_back(&label, caption.fixed);
            break;
        case Caption::Kind::None:
            break;
    }
}

Element& PanelBuilder::label(Element& parent, const std::string& name, Vec2 at, float fontSize,
                             const Caption& caption, float width, float height) {
    Element& e = box(parent, name, at, {width, height > 0 ? height : fontSize * 1.5f});
    e.addLabel().fontSize = fontSize;
    record(e, caption);
    return e;
}

Element& PanelBuilder::plainLabel(Element& parent, const std::string& name, Vec2 at, float fontSize,
                                  float width) {
    Element& e = label(parent, name, at, fontSize, {}, width);
    e.label->richText = false;
    return e;
}

Element& PanelBuilder::button(Element& parent, const std::string& name, Vec2 at, Vec2 size,
                              const std::string& sprite, const Caption& caption,
                              std::function<void()> onClick) {
    Element& e = box(parent, name, at, size, sprite);
    e.addButton();
    if (onClick) e.button->onClick.add(std::move(onClick));
    // The caption may use the whole face of the button; a longer one is drawn smaller.
    if (caption.kind != Caption::Kind::None)
        label(e, "Label", {0, 0}, std::min(52.0f, size.y * 0.4f), caption, size.x * 0.9f).size.y =
            size.y * 0.86f;
    return e;
}

Element& PanelBuilder::backButton(Element& parent, Vec2 at, std::function<void()> onClick) {
    Element& e =
        button(parent, "BackButton", at, {110, 110}, "button_back", {}, std::move(onClick));
    e.tag = "backbutton";
    return e;
}

Element& PanelBuilder::nameField(Element& parent, const std::string& name, Vec2 at) {
    Element& e = box(parent, name, at, {560, 100}, "input_bg");
    e.addLabel().fontSize = 44;  // the window draws the field's text with this style
    e.addInput().characterLimit = match::GameManager::kNameLimit;
    return e;
}

Element& PanelBuilder::switchControl(Element& parent, const std::string& name, Vec2 at,
                                     std::function<void()> onKnob) {
    Element& track = box(parent, name, at, {200, 80}, "switch_track");
    auto& slider = track.addSlider();
    Element& knob =
        button(track, "Knob", {50, 0}, {80, 80}, ui.sliderspriteOff, {}, std::move(onKnob));
    slider.handle = &knob;
    slider.handleTravel = 50;  // the knob sits left when off, right when on
    slider.placeHandle();
    return track;
}

}  // namespace detail

PanelTexts buildPanels(platform::Element& canvas, ui::UIManager& ui, match::GameManager& gm,
                       const std::vector<std::string>& avatarPictures) {
    PanelTexts texts;
    // The engine's stand-ins (house ads, the leaderboard screen) speak the game's language.
    // A key the language manager does not know (or none yet) leaves the English text given.
    platform::Wording::install([](std::string_view key) {
        std::string text = localization::LocalizationManager::GetLocalizedText(key);
        return text == localization::kMissingText ? std::string() : text;
    });
    detail::PanelBuilder b(canvas, ui, gm, texts);
    ui.Canvas = &canvas;
    detail::buildMatchScreenControls(b);
    detail::buildStartAndMenus(b);
    detail::buildEndOfMatchPanels(b);
    detail::buildOfferShells(b);
    detail::buildSettingsAndRules(b);
    detail::buildAvatarChooser(b, avatarPictures);
    detail::buildStatisticsPanels(b);
    detail::buildPromptsAndDebug(b);
    detail::linkSoundSwitch(b);
    for (std::size_t i = 0; i < texts.textList.size(); ++i)
        if (texts.textList[i] == nullptr)
            platform::Log::error("no label placed for textList_" + std::to_string(i));
    for (std::size_t i = 0; i < texts.duplicatedTextList.size(); ++i)
        if (texts.duplicatedTextList[i] == nullptr)
            platform::Log::error("no duplicated label " + std::to_string(i) + " placed");
    return texts;
}

void ElementTextLabel::setText(const std::string& text) {
    if (!element_.label) element_.addLabel();
    element_.label->text = text;
}

const std::string& ElementTextLabel::text() const {
    static const std::string kNone;
    return element_.label ? element_.label->text : kNone;
}

void bindTexts(localization::LocalizationManager& manager, const PanelTexts& texts,
               std::vector<std::unique_ptr<ElementTextLabel>>& keep) {
    auto adapt = [&keep](platform::Element* e) -> localization::TextLabel* {
        if (e == nullptr) return nullptr;
        keep.push_back(std::make_unique<ElementTextLabel>(*e));
        return keep.back().get();
    };
    manager.textList.clear();
    for (platform::Element* e : texts.textList)
        manager.textList.push_back(adapt(e));
    manager.duplicatedTextList.clear();
    for (platform::Element* e : texts.duplicatedTextList)
        manager.duplicatedTextList.push_back(adapt(e));
    manager.currentLanguage = adapt(texts.currentLanguage);
    manager.keyedLabels.clear();
    for (const auto& [e, key] : texts.keyed)
        manager.keyedLabels.emplace_back(adapt(e), key);
}

}  // namespace scene
