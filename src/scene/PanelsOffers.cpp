// The offer panels as shells: their elements, texts and back buttons are in place; the offers'
// operations and the watch buttons' calls to the advertising facade are bound when those exist.
#include <string>

#include "scene/PanelBuilder.h"
#include "ui/UIManager.h"

namespace scene::detail {

void buildOfferShells(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;

    // The start-with-a-six offer.
    Element& six = b.panel("adPopup1", true, {900, 1000});
    ui.adPopup1 = &six;
    Element& sixBox = b.content(six);
    b.label(sixBox, "Title", {0, 400}, 64, T(44));
    b.box(sixBox, "Dice", {0, 180}, {220, 220}, "dice_face_6");
    b.label(sixBox, "Body", {0, -30}, 44, T(45), 780);
    b.button(sixBox, "WatchButton", {0, -220}, {560, 140}, "button_watch", T(46), nullptr);
    b.button(sixBox, "NoButton", {0, -390}, {460, 110}, "button_blue", T(47), nullptr).tag =
        "backbutton";

    // The rewarded-dice pop-up.
    Element& dice = b.panel("adPopup2", true, {900, 1000});
    ui.adPopup2 = &dice;
    Element& diceBox = b.content(dice);
    b.button(diceBox, "CloseButton", {380, 430}, {100, 100}, "button_close", {}, nullptr).tag =
        "backbutton";
    b.label(diceBox, "Title", {0, 400}, 64, T(50));
    b.label(diceBox, "Body", {0, 120}, 44, T(52), 780);
    b.button(diceBox, "WatchButton", {0, -120}, {560, 140}, "button_watch", T(51), nullptr);
    b.button(diceBox, "DontShowAgain", {0, -330}, {560, 90}, {}, T(53), nullptr);

    // The rewarded-dice chooser: six faces in value order and the selection marker. The roll
    // button is its back button, so the back key never throws a watched reward away.
    Element& chooser = b.panel("rewardedPanel", true, {900, 1100});
    ui.rewardedPanel = &chooser;
    Element& chooserBox = b.content(chooser);
    b.label(chooserBox, "Title", {0, 450}, 64, D(27));
    b.label(chooserBox, "Body", {0, 300}, 42, T(54), 780);
    for (int v = 1; v <= 6; ++v) {
        const Vec2 at{-260.0f + 260.0f * static_cast<float>((v - 1) % 3), v <= 3 ? 80.0f : -160.0f};
        ui.dicePositions[static_cast<std::size_t>(v - 1)] =
            &b.button(chooserBox, "Face" + std::to_string(v), at, {200, 200},
                      "dice_face_" + std::to_string(v), {}, nullptr);
    }
    ui.RewardedChooseDice =
        &b.box(chooserBox, "Marker", ui.dicePositions[5]->localPosition, {230, 230}, "dice_marker");
    b.button(chooserBox, "RollButton", {0, -420}, {560, 140}, "button_green", {}, nullptr).tag =
        "backbutton";

    // The free-spin offer with the wheel.
    Element& spin = b.panel("spinPanel", true, {960, 1500});
    ui.spinPanel = &spin;
    Element& spinBox = b.content(spin);
    b.label(spinBox, "Title", {0, 660}, 56, T(48), 880);
    b.label(spinBox, "Heading", {0, 570}, 64, D(24));
    ui.spinWheel = &b.box(spinBox, "SpinWheel", {0, 100}, {760, 760}, "wheel");
    b.box(spinBox, "Pointer", {0, 500}, {90, 120}, "wheel_pointer");
    // The wheel's buttons keep their label first (and the start button its icon second): the
    // wheel fades them part by part.
    Element& startSpin =
        b.button(spinBox, "StartButton", {0, -400}, {560, 140}, "button_watch", T(49), nullptr);
    b.box(startSpin, "Icon", {-220, 0}, {90, 90}, "icon_video");
    b.button(spinBox, "NoButton", {0, -580}, {460, 110}, "button_blue", D(21), nullptr).tag =
        "backbutton";
    Element& resume =
        b.button(spinBox, "ContinueButton", {0, -400}, {560, 140}, "button_green", {}, nullptr);
    b.label(resume, "Label", {0, 0}, 52, {}, 500);
    resume.setActive(false);
}

}  // namespace scene::detail
