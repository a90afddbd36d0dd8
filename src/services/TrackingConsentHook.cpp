#include "services/TrackingConsentHook.h"

#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "standins/Consent.h"

namespace services {

AppTrackingTransparencyExample* AppTrackingTransparencyExample::instance = nullptr;

namespace {
bool onIPhone() {
    return platform::App::platform == platform::RuntimePlatform::IPhone;
}
}  // namespace

AppTrackingTransparencyExample::~AppTrackingTransparencyExample() {
    if (instance == this) instance = nullptr;
}

void AppTrackingTransparencyExample::Awake() {
    instance = this;
}

void AppTrackingTransparencyExample::CheckTrackingFunction() {
    if (!onIPhone()) return;
    if (platform::TrackingConsent::current().status() != platform::ConsentStatus::NotDetermined)
        return;
    if (allowTrackingPanel == nullptr) {
        RequestAuthorization();
        return;
    }
    // Index 0 takes "textList_68" and index 5 takes "textList_73", so entries past the sixth are
    // left alone. A null entry or one without a label is skipped but still uses up its number.
    for (std::size_t i = 0; i < allowTrackingTextList.size() && i < 6; ++i) {
        platform::Element* text = allowTrackingTextList[i];
        if (text != nullptr && text->label)
            text->label->text = localization::LocalizationManager::GetLocalizedText(
                "textList_" + std::to_string(68 + i));
    }
    allowTrackingPanel->setActive(true);
}

void AppTrackingTransparencyExample::ContinueTrackingFunction() {
    if (!onIPhone()) return;
    // The panel goes first, so it is no longer up when the system's question appears.
    if (allowTrackingPanel != nullptr) allowTrackingPanel->setActive(false);
    RequestAuthorization();
}

void AppTrackingTransparencyExample::RequestAuthorization() {
    if (!onIPhone()) return;
    platform::TrackingConsent::current().requestAuthorization(
        [alive = std::weak_ptr<const void>(alive_)](platform::ConsentStatus status) {
            if (alive.expired()) return;
            platform::Log::info(status == platform::ConsentStatus::Authorized
                                    ? "Tracking authorized"
                                    : "Tracking not authorized");
        });
}

}  // namespace services
