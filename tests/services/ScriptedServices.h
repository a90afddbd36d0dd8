#pragma once
// The scriptable outside services (ad networks, analytics, leaderboard, tracking consent)
// installed as the current ones, with the test's handles on them.
#include <memory>

#include "standins/Ads.h"
#include "standins/Analytics.h"
#include "standins/Consent.h"
#include "standins/Leaderboard.h"
#include "standins/ScriptedAds.h"

namespace testing_services {

class ScriptedServices {
  protected:
    void installScriptedServices() {
        auto m = std::make_unique<platform::ScriptedMediationAds>();
        auto d = std::make_unique<platform::ScriptedDirectAds>();
        auto a = std::make_unique<platform::ScriptedAnalytics>();
        auto l = std::make_unique<platform::ScriptedLeaderboard>();
        auto c = std::make_unique<platform::ScriptedTrackingConsent>();
        mediation = m.get();
        direct = d.get();
        analytics = a.get();
        leaderboard = l.get();
        consent = c.get();
        platform::MediationAds::install(std::move(m));
        platform::DirectAds::install(std::move(d));
        platform::AnalyticsSdk::install(std::move(a));
        platform::LeaderboardService::install(std::move(l));
        platform::TrackingConsent::install(std::move(c));
    }
    static void removeOutsideServices() {
        platform::MediationAds::install(nullptr);
        platform::DirectAds::install(nullptr);
        platform::AnalyticsSdk::install(nullptr);
        platform::LeaderboardService::install(nullptr);
        platform::TrackingConsent::install(nullptr);
    }

    platform::ScriptedMediationAds* mediation = nullptr;
    platform::ScriptedDirectAds* direct = nullptr;
    platform::ScriptedAnalytics* analytics = nullptr;
    platform::ScriptedLeaderboard* leaderboard = nullptr;
    platform::ScriptedTrackingConsent* consent = nullptr;
};

}  // namespace testing_services
