#pragma once
// The tracking-consent hook: on the iPhone, asks once whether the app may track the player,
// first explaining why on its own panel, then through the system's question. On every other
// platform its operations do nothing. The service is platform::TrackingConsent::current().
#include <vector>

#include "engine/Element.h"
#include "engine/Later.h"

namespace services {

class AppTrackingTransparencyExample : public platform::Behaviour {
  public:
    static AppTrackingTransparencyExample* instance;
    platform::Element* allowTrackingPanel = nullptr;        // explains the question; may be absent
    std::vector<platform::Element*> allowTrackingTextList;  // filled from "textList_68".."73"
    std::vector<float> iOSVersionCodeList;

    AppTrackingTransparencyExample() = default;
    AppTrackingTransparencyExample(const AppTrackingTransparencyExample&) = delete;
    ~AppTrackingTransparencyExample() override;

    void Awake();
    // Called by the match controller when it starts: shows the panel when the player has not
    // been asked yet (or asks at once when there is no panel).
    void CheckTrackingFunction();
    // The panel's continue button: hides the panel and asks.
    void ContinueTrackingFunction();
    void RequestAuthorization();

  private:
    platform::AliveToken alive_ = platform::makeAliveToken();
};

}  // namespace services
