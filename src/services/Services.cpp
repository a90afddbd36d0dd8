/*
 * Creates the service managers under one element and later runs their start steps. Creation takes
 * two passes, so all six objects exist before the first Awake runs. The returned record holds
 * plain pointers and frees nothing; startServices skips the null ones among those it starts.
 */
#include "services/Services.h"

#include "services/AdManager.h"
#include "services/CloudInfo.h"
#include "services/DeviceIntegrity.h"
#include "services/FireBaseManager.h"
#include "services/LeaderboardManager.h"
#include "services/TrackingConsentHook.h"

namespace services {

ServiceManagers createServices(platform::Element& root) {
    ServiceManagers m;
    m.ads = &root.addChild("AdManager").addBehaviour<AdManager>();
    m.cloud = &root.addChild("CloudInfo").addBehaviour<CloudInfo>();
    m.analytics = &root.addChild("FireBaseManager").addBehaviour<FireBaseManager>();
    m.trackingConsent =
        &root.addChild("TrackingConsent").addBehaviour<AppTrackingTransparencyExample>();
    m.integrity = &root.addChild("DeviceIntegrity").addBehaviour<DeviceIntegrityCheck>();
    m.leaderboard = &root.addChild("LeaderboardManager").addBehaviour<LeaderboardManager>();
    m.ads->Awake();
    m.cloud->Awake();
    m.analytics->Awake();
    m.trackingConsent->Awake();
    m.integrity->Awake();
    m.leaderboard->Awake();
    return m;
}

void startServices(const ServiceManagers& m) {
    if (m.cloud != nullptr) m.cloud->Start();
    if (m.analytics != nullptr) m.analytics->Start();
    // Must stay ahead of the leaderboard, whose start step reads the integrity flag before signing
    // in.
    if (m.integrity != nullptr) m.integrity->Start();
    if (m.leaderboard != nullptr) m.leaderboard->Start();
}

}  // namespace services
