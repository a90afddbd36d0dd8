#include "services/FireBaseManager.h"

#include "engine/App.h"
#include "engine/Log.h"

namespace services {

using platform::Log;

FireBaseManager* FireBaseManager::instance = nullptr;

FireBaseManager::~FireBaseManager() {
    if (instance == this) instance = nullptr;
}

void FireBaseManager::Awake() {
    // Start reads this switch, so Awake has to run first.
    if (platform::App::platform == platform::RuntimePlatform::Editor) enabled = false;
    instance = this;
}

void FireBaseManager::Start() {
    if (!enabled) return;
    platform::AnalyticsSdk::current().checkAndFixDependencies(
        [this, alive = std::weak_ptr<const void>(alive_)](platform::DependencyStatus status) {
            if (!alive.expired()) onDependencies(status);
        });
}

void FireBaseManager::onDependencies(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        Log::error("Could not resolve all Firebase dependencies: " +
                   std::string(platform::dependencyStatusName(status)));
        return;
    }
    auto& sdk = platform::AnalyticsSdk::current();
    sdk.defaultApp();
    const std::weak_ptr<const void> alive = alive_;
    sdk.onTokenReceived.add([this, alive](const std::string& token) {
        if (!alive.expired()) OnTokenReceived(token);
    });
    sdk.onMessageReceived.add([this, alive](const platform::PushMessage* message) {
        if (!alive.expired()) OnMessageReceived(message);
    });
    // Stays false when the check fails, so true means that the listeners are registered, not
    // merely that an answer came.
    dependencyCheckFinished = true;
}

// Needs no instance. An exception from the SDK ends here, so an event that cannot be logged does
// not interrupt the caller.
void FireBaseManager::setFirebaseCustomEvent(const std::string& event_name) {
    Log::info("Firebase error event -> " + event_name);
    try {
        platform::AnalyticsSdk::current().logEvent(event_name);
    } catch (...) {
        Log::info("Firebase not init.");
    }
}

void FireBaseManager::TestLog() {
    platform::AnalyticsSdk::current().reportNonFatal("test exception please ignore");
}

void FireBaseManager::OnTokenReceived(const std::string& token) {
    try {
        // The token identifies the device to the push service: it stays out of the log.
        Log::info("Received a push registration token");
        pushToken = token;
    } catch (...) {
        Log::warning("HATA OnTokenReceived received???");
    }
}

void FireBaseManager::OnMessageReceived(const platform::PushMessage* message) {
    try {
        // A null message is logged with an empty text.
        Log::info("Message:" + (message != nullptr ? message->text() : std::string()));
    } catch (...) {
        Log::warning("HATA on message received???");
    }
}

}  // namespace services
