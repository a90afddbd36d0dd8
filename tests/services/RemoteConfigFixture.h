#pragma once
// The remote configuration's download from an HTTPS server on loopback, in whichever world the
// service managers live in (`World` is a services fixture).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/Loopback.h"

namespace testing_services {

inline const std::string kFullDocument = R"({
  "IS_ADJUST_ENABLED": true,
  "REWARDED_AFTER_WRONG_MOVE_ENABLED": true,
  "IS_ADMOST_ACTIVE": true,
  "IS_ADMOST_ANDROID_IN_APP_TRACKING": true,
  "IS_ADMOST_IOS_IN_APP_TRACKING": true,
  "ANDROID_APP_ID": "app-a", "IOS_APP_ID": "app-i",
  "ANDROID_INTERSTITIAL_ID": "int-a", "IOS_INTERSTITIAL_ID": "int-i",
  "ANDROID_REWARDED_ID": "rew-a", "IOS_REWARDED_ID": "rew-i",
  "ANDROID_BANNER_ID": "ban-a", "IOS_BANNER_ID": "ban-i"
})";

template <class World>
class RemoteConfigFixture : public World {
  protected:
    void SetUp() override {
        World::SetUp();
        server = std::make_unique<HttpsServer>(certificate);
    }
    void TearDown() override {
        server.reset();
        World::TearDown();
    }

    // Creates the managers, points the loader at `url` and runs its download to the end.
    void download(const std::string& url, double timeoutSeconds = 10.0) {
        this->createServices();
        this->cloud().info_url = url;
        this->cloud().httpOptions.trustedCertificatesPem = certificate.pem();
        this->cloud().httpOptions.timeoutSeconds = timeoutSeconds;
        this->cloud().Start();
        ASSERT_TRUE(this->finishDownload());
        this->step(3);
    }

    // Neither network started.
    void expectNetworksOff() {
        EXPECT_TRUE(this->cloud().isInfoLoaded);
        EXPECT_FALSE(this->cloud().isHouseAdsInited);
        EXPECT_FALSE(this->ads().IS_ADMOST_ACTIVE);
        EXPECT_FALSE(this->ads().isAdMobInitialized);
        EXPECT_FALSE(this->mediation->started);
        EXPECT_EQ(this->direct->state().calls, std::vector<std::string>{});
        EXPECT_FALSE(this->ads().isRewardedVideoReady());
    }

    TestCertificate certificate;
    std::unique_ptr<HttpsServer> server;
};

}  // namespace testing_services
