#pragma once
// The analytics manager: checks at start that the analytics, crash-report and push-message SDK
// can be used, then keeps the push registration token and logs incoming push messages. The SDK
// is platform::AnalyticsSdk::current(); its answers arrive on the main loop. The token is never
// written to the log.
#include <string>

#include "engine/Element.h"
#include "engine/Later.h"
#include "standins/Analytics.h"

namespace services {

class FireBaseManager : public platform::Behaviour {
  public:
    static FireBaseManager* instance;
    std::string pushToken;
    bool dependencyCheckFinished = false;
    // Switched off in the development editor: the start step then makes no dependency check.
    bool enabled = true;

    FireBaseManager() = default;
    FireBaseManager(const FireBaseManager&) = delete;
    ~FireBaseManager() override;

    void Awake();
    void Start();  // the dependency check

    static void setFirebaseCustomEvent(const std::string& event_name);
    void TestLog();
    void onNotificationReceive() {}
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage* message);

  private:
    void onDependencies(platform::DependencyStatus status);
    platform::AliveToken alive_ = platform::makeAliveToken();
};

}  // namespace services
