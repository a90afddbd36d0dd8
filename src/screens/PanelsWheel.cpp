// Pictures of the wheel (drawn by the window): "wheel" is the disc, ten sectors of 36 degrees
// in the order of ui::kWheelMultipliers clockwise from twelve o'clock at rest; "wheel_ring" the
// rim behind it, "wheel_lights" the bulbs over the rim, "wheel_pointer" the pointer at the top.
#include "screens/PanelsWheel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "screens/UIManager.h"
#include "screens/WheelOfFortune.h"

namespace scene::detail {

namespace {

constexpr Vec2 kWheelCentre{0, 100};
constexpr float kWheelSize = 760;
constexpr float kRimSize = 840;
constexpr float kLabelRadius = 270;

// One sector's labels on the disc: the multiplier, and a second label for grouped amounts.
Element& buildSector(PanelBuilder& b, Element& disc, std::size_t i, float multiplier) {
    const float sector = 360.0f / static_cast<float>(ui::kWheelMultipliers.size());
    const float clockwise = sector * (static_cast<float>(i) + 0.5f);
    const float rad = clockwise * std::numbers::pi_v<float> / 180.0f;
    Element& item = b.box(disc, "Sector" + std::to_string(i),
                          {kLabelRadius * std::sin(rad), kLabelRadius * std::cos(rad)}, {200, 90});
    // Upright when the sector is under the pointer.
    item.rotation = -clockwise;
    b.label(item, "Multiplier", {0, 0}, 60, F(ui::wheelSectorLabel(multiplier)), 200).label->bold =
        true;
    b.label(item, "Amount", {0, -50}, 28, {}, 200);
    return item;
}

}  // namespace

void buildSpinPanel(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;
    Element& spin = b.panel("spinPanel", true, {960, 1500});
    ui.spinPanel = &spin;
    auto& wheel = spin.addBehaviour<ui::WheelOfFortune>();
    wheel.wheelOfFortunePanel = &spin;
    wheel.WheelParentPanel = &spin;
    Element& box = b.content(spin);
    b.label(box, "Title", {0, 685}, 52, T(48), 880);
    b.label(box, "Heading", {0, 603}, 64, D(24));

    wheel.InnerRing = &b.box(box, "InnerRing", kWheelCentre, {kRimSize, kRimSize}, "wheel_ring");
    Element& disc = b.box(box, "SpinWheel", kWheelCentre, {kWheelSize, kWheelSize}, "wheel");
    ui.spinWheel = &disc;
    wheel.wheelpanel = &disc;
    const float sector = 360.0f / static_cast<float>(ui::kWheelMultipliers.size());
    for (std::size_t i = 0; i < ui::kWheelMultipliers.size(); ++i) {
        const float multiplier = ui::kWheelMultipliers[i];
        wheel.items.push_back(&buildSector(b, disc, i, multiplier));
        wheel.itemsrotation.emplace_back(sector * static_cast<float>(i),
                                         sector * static_cast<float>(i + 1));
        wheel.wheelValues.push_back(multiplier);
    }
    wheel.spinLight = &b.box(box, "SpinLight", kWheelCentre, {kRimSize, kRimSize}, "wheel_lights");
    b.box(box, "Pointer", {0, 492}, {80, 104}, "wheel_pointer");

    // The wheel fades its buttons part by part: each keeps its label first (and the start
    // button its icon second).
    Element& start = b.button(box, "StartButton", {0, -400}, {560, 140}, "button_watch", T(49),
                              [&ui] { ui.watchRewardedVideo(); });
    b.box(start, "Icon", {-220, 0}, {90, 90}, "icon_video");
    wheel.bottomStartBtn = &start;
    Element& refuse = b.button(box, "NoButton", {0, -580}, {460, 110}, "button_blue", D(21),
                               [&ui] { ui.spinPanelNoButtonAction(); });
    refuse.tag = "backbutton";
    wheel.closeWheelOfFortunePanel = &refuse;
    // The back button after the result, as the refusal is before the spin.
    Element& resume = b.button(box, "ContinueButton", {0, -400}, {560, 140}, "button_green", {},
                               [&ui] { ui.spinPanelCloseButtonAction(); });
    resume.tag = "backbutton";
    Element& resumeLabel = b.label(resume, "Label", {0, 0}, 52, {}, 500);
    // Hidden and transparent until a spin has a result.
    resume.setActive(false);
    resume.button->enabled = false;
    resume.picture->color.a = 0.0f;
    resumeLabel.label->color.a = 0.0f;
    wheel.closeSpinnerButton = &resume;
}

}  // namespace scene::detail
