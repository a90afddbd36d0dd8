// The device's back key: closes the topmost open overlay, or asks to quit when none is open.
#include <algorithm>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"

namespace ui {

void UIManager::watchBackKey() {
    auto* engine = platform::Engine::currentOrNull();
    if (engine == nullptr || backKeyCallback_ != 0) return;
    backKeyEngine_ = engine->id();
    // Once a frame, not per physics step: the key is down for exactly one processed frame, and a
    // frame callback does not keep the headless clock from skipping idle frames.
    backKeyCallback_ = engine->addInputCallback([this](double) {
        if (!platform::App::backKeyDown() || fullScreenAdShowing()) return;
        if (!IsThereAnyOpenPanel()) detail::show(ExitGamePanel);
    });
}

bool UIManager::IsThereAnyOpenPanel() {
    platform::Log::info("imhere");
    if (Canvas == nullptr) return false;
    std::vector<platform::Element*> panels = platform::findAllByTag(*Canvas, "panel");
    // Later panels draw over earlier ones: the scene lists the back-key panels topmost first.
    std::reverse(panels.begin(), panels.end());
    for (platform::Element* panel : panels) {
        if (!panel->activeInHierarchy()) continue;
        if (panel->name == "YouLosePanel") {
            platform::Element* footer = panel->child(2);
            if (platform::Element* tryAgain = footer != nullptr ? footer->child(1) : nullptr)
                platform::press(*tryAgain);
            return true;
        }
        if (wheelSpinning()) continue;
        // A panel may mark more than one back button for its stages (the wheel: refuse before
        // the spin, continue after it): the one on screen is the back button now. While none
        // of them is on screen the panel is between stages and stays.
        bool marked = false;
        if (platform::Element* box = panel->child(0)) {
            for (const auto& e : box->children()) {
                if (e->tag != "backbutton") continue;
                if (e->activeInHierarchy()) {
                    platform::press(*e);
                    return true;
                }
                marked = true;
            }
        }
        if (!marked) panel->setActive(false);
        return true;
    }
    return false;
}

}  // namespace ui
