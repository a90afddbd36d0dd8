#pragma once
// The tracking-consent service: asks the player whether the app may track them across other
// companies' apps. Only the iPhone has one; on every other platform the question does not arise.
#include <functional>
#include <memory>

#include "engine/Later.h"

namespace platform {

enum class ConsentStatus { NotApplicable, NotDetermined, Restricted, Denied, Authorized };

class TrackingConsent {
  public:
    virtual ~TrackingConsent() = default;
    virtual ConsentStatus status() const = 0;
    // Asks the player (the system's own dialog); answers on the main loop.
    virtual void requestAuthorization(std::function<void(ConsentStatus)> done) = 0;

    static TrackingConsent& current();  // the desktop one until another is installed
    static std::unique_ptr<TrackingConsent> install(std::unique_ptr<TrackingConsent> consent);
};

// Desktop: nothing to ask.
class NoTrackingConsent final : public TrackingConsent {
  public:
    ConsentStatus status() const override { return ConsentStatus::NotApplicable; }
    void requestAuthorization(std::function<void(ConsentStatus)> done) override;

  private:
    AliveToken alive_ = makeAliveToken();
};

// Tests: the status before asking and the player's answer, after `answerDelay`.
class ScriptedTrackingConsent final : public TrackingConsent {
  public:
    ConsentStatus before = ConsentStatus::NotDetermined;
    ConsentStatus answer = ConsentStatus::Authorized;
    double answerDelay = 0.0;
    int requests = 0;

    ConsentStatus status() const override { return before; }
    void requestAuthorization(std::function<void(ConsentStatus)> done) override;

  private:
    AliveToken alive_ = makeAliveToken();
};

}  // namespace platform
