// The offer panels of a game against the computer: the start-with-a-six offer, the
// rewarded-dice pop-up and its chooser, and (PanelsWheel.cpp) the free spin. Every watch button,
// the double-coins button of the win panel included, asks for a rewarded video.
#include <string>

#include "game/GameManager.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelsWheel.h"
#include "screens/UIManager.h"

namespace scene::detail {

void buildOfferShells(PanelBuilder& b) {
    ui::UIManager& ui = b.ui;
    const auto watch = [&ui] { ui.watchRewardedVideo(); };

    // The start-with-a-six offer.
    Element& six = b.panel("adPopup1", true, {900, 1000});
    ui.adPopup1 = &six;
    Element& sixBox = b.content(six);
    b.label(sixBox, "Title", {0, 400}, 64, T(44));
    b.box(sixBox, "Dice", {0, 180}, {220, 220}, "dice_face_6");
    b.label(sixBox, "Body", {0, -40}, 44, T(45), 780, 140);
    b.button(sixBox, "WatchButton", {0, -220}, {560, 140}, "button_watch", T(46), watch);
    b.button(sixBox, "NoButton", {0, -390}, {460, 110}, "button_blue", T(47), [&ui] {
         ui.adPopup1noButtonAction();
     }).tag = "backbutton";

    // The rewarded-dice pop-up, opened by the rewarded-dice button of the match screen.
    Element& dice = b.panel("adPopup2", true, {900, 1000});
    ui.adPopup2 = &dice;
    Element& diceBox = b.content(dice);
    b.button(diceBox, "CloseButton", {380, 430}, {100, 100}, "button_close", {}, [&ui] {
         ui.adPopup2CloseButtonAction();
     }).tag = "backbutton";
    b.label(diceBox, "Title", {0, 400}, 64, T(50));
    b.label(diceBox, "Body", {0, 120}, 44, T(52), 780, 150);
    b.button(diceBox, "WatchButton", {0, -120}, {560, 140}, "button_watch", T(51), watch);
    b.button(diceBox, "DontShowAgain", {0, -330}, {560, 90}, {}, T(53),
             [&ui] { ui.adPopup2DontShowAgainButtonAction(); });
    if (Element* adButton = b.gm.diceAdButton; adButton != nullptr && adButton->button)
        adButton->button->onClick.add([&ui] { ui.DiceAdButton(); });

    // The rewarded-dice chooser: six faces in value order and the selection marker. The roll
    // button is its back button, so the back key never throws a watched reward away.
    Element& chooser = b.panel("rewardedPanel", true, {900, 1100});
    ui.rewardedPanel = &chooser;
    Element& chooserBox = b.content(chooser);
    b.label(chooserBox, "Title", {0, 450}, 64, D(27));
    b.label(chooserBox, "Body", {0, 300}, 42, T(54), 780, 110);
    for (int v = 1; v <= 6; ++v) {
        const Vec2 at{-260.0f + 260.0f * static_cast<float>((v - 1) % 3), v <= 3 ? 80.0f : -160.0f};
        ui.dicePositions[static_cast<std::size_t>(v - 1)] =
            &b.button(chooserBox, "Face" + std::to_string(v), at, {200, 200},
                      "dice_face_" + std::to_string(v), {}, [&ui, v] { ui.diceChooser(v - 1); });
    }
    ui.RewardedChooseDice =
        &b.box(chooserBox, "Marker", ui.dicePositions[5]->localPosition, {230, 230}, "dice_marker");
    Element& roll = b.button(chooserBox, "RollButton", {0, -420}, {560, 140}, "button_green", {},
                             [&ui] { ui.rewardedRollButtonAction(); });
    roll.tag = "backbutton";
    b.label(roll, "Label", {50, 0}, 52, {}, 400);
    b.box(roll, "Face", {-190, 0}, {90, 90}, "dice_face_6");
    ui.rewardedRollButton = &roll;

    // The win panel's offer, built with that panel.
    if (Element* twice = ui.doubleCoinsButton; twice != nullptr && twice->button)
        twice->button->onClick.add(watch);

    buildSpinPanel(b);
}

}  // namespace scene::detail
