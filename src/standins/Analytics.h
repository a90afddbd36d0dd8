#pragma once
// The analytics, crash-report and push-message SDK as the game needs it. There is no Linux SDK:
// the desktop game uses a local sink that logs, tests the scriptable one. Answers and
// notifications reach the game on the main loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Later.h"

namespace platform {

// 0 is available; every other value names why the SDK cannot be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus status);

struct PushMessage {
    std::string from;
    std::string body;
    std::string text() const;  // its text form
};

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    // Checks, and where it can fixes, what the SDK depends on; answers later.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Obtains the default application instance; false when there is none.
    virtual bool defaultApp() = 0;
    Event<const std::string&> onTokenReceived;    // the push registration token
    Event<const PushMessage*> onMessageReceived;  // null when the notification has no message
    virtual void logEvent(const std::string& name) = 0;
    virtual void reportNonFatal(const std::string& message) = 0;

    static AnalyticsSdk& current();  // the local sink until another is installed
    static std::unique_ptr<AnalyticsSdk> install(std::unique_ptr<AnalyticsSdk> sdk);
};

// Desktop: everything is available; events and reports go to the log; no push messages.
class LocalAnalytics final : public AnalyticsSdk {
  public:
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    bool defaultApp() override { return true; }
    void logEvent(const std::string& name) override;
    void reportNonFatal(const std::string& message) override;

  private:
    AliveToken alive_ = makeAliveToken();
};

// Tests: the status to answer, after `answerDelay` (0: the next frame); pushes on demand.
class ScriptedAnalytics final : public AnalyticsSdk {
  public:
    DependencyStatus status = DependencyStatus::Available;
    double answerDelay = 0.0;
    bool failLogEvent = false;  // logEvent throws
    int dependencyChecks = 0;
    std::vector<std::string> events;
    std::vector<std::string> nonFatals;

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    bool defaultApp() override { return true; }
    void logEvent(const std::string& name) override;
    void reportNonFatal(const std::string& message) override { nonFatals.push_back(message); }

    void receiveToken(const std::string& token) { onTokenReceived(token); }
    void receiveMessage(const PushMessage* message) { onMessageReceived(message); }

  private:
    AliveToken alive_ = makeAliveToken();
};

}  // namespace platform
