#pragma once
// The service managers as scene objects: created after the screens, started after them, in the
// order the game relies on (remote configuration, analytics, device integrity, leaderboard).
#include "engine/Element.h"

namespace services {

class AdManager;
class CloudInfo;
class FireBaseManager;
class AppTrackingTransparencyExample;
class DeviceIntegrityCheck;
class LeaderboardManager;

struct ServiceManagers {
    AdManager* ads = nullptr;
    CloudInfo* cloud = nullptr;
    FireBaseManager* analytics = nullptr;
    AppTrackingTransparencyExample* trackingConsent = nullptr;
    DeviceIntegrityCheck* integrity = nullptr;
    LeaderboardManager* leaderboard = nullptr;
};

// Creation steps: one child of `root` per manager, each published in its `instance`.
ServiceManagers createServices(platform::Element& root);
// Start steps. The leaderboard's sets up the match against the computer under the start screen.
void startServices(const ServiceManagers& managers);

}  // namespace services
