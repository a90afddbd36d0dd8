#include "standins/Consent.h"

#include <utility>

namespace platform {
namespace {

std::unique_ptr<TrackingConsent>& slot() {
    static std::unique_ptr<TrackingConsent> consent;
    return consent;
}

}  // namespace

TrackingConsent& TrackingConsent::current() {
    if (!slot()) slot() = std::make_unique<NoTrackingConsent>();
    return *slot();
}

std::unique_ptr<TrackingConsent> TrackingConsent::install(
    std::unique_ptr<TrackingConsent> consent) {
    return std::exchange(slot(), std::move(consent));
}

void NoTrackingConsent::requestAuthorization(std::function<void(ConsentStatus)> done) {
    runLater(
        0, [done = std::move(done)] { done(ConsentStatus::NotApplicable); }, alive_);
}

void ScriptedTrackingConsent::requestAuthorization(std::function<void(ConsentStatus)> done) {
    ++requests;
    runLater(
        answerDelay,
        [this, done = std::move(done)] {
            before = answer;
            done(answer);
        },
        alive_);
}

}  // namespace platform
