// The remote configuration over real HTTPS on loopback: what a document, or the lack of one, does
// to the ad networks and to the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/Loopback.h"
#include "services/ServicesFixture.h"

namespace {

using testing_services::PrintTo;

const std::string kFullDocument = R"({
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

class RemoteConfigTest : public testing_services::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        server = std::make_unique<testing_services::HttpsServer>(certificate);
    }
    void TearDown() override {
        server.reset();
        ServicesFixture::TearDown();
    }

    // Creates the managers, points the loader at `url` and runs its download to the end.
    void download(const std::string& url, double timeoutSeconds = 10.0) {
        createServices();
        cloud().info_url = url;
        cloud().httpOptions.trustedCertificatesPem = certificate.pem();
        cloud().httpOptions.timeoutSeconds = timeoutSeconds;
        cloud().Start();
        ASSERT_TRUE(finishDownload());
        step(3);
    }

    // Neither network started, and the match under the menus goes on as before.
    void expectNetworksOffAndGamePlaying() {
        EXPECT_TRUE(cloud().isInfoLoaded);
        EXPECT_FALSE(cloud().isHouseAdsInited);
        EXPECT_FALSE(ads().IS_ADMOST_ACTIVE);
        EXPECT_FALSE(ads().isAdMobInitialized);
        EXPECT_FALSE(mediation->started);
        EXPECT_EQ(direct->state().calls, std::vector<std::string>{});
        EXPECT_FALSE(ads().isRewardedVideoReady());
        EXPECT_TRUE(gm().matchRunning());
        advance(3.0);
        EXPECT_TRUE(gm().matchRunning());
        EXPECT_FALSE(ui::UIManager::isOpen(ui().adPopup1));
    }

    testing_services::TestCertificate certificate;
    std::unique_ptr<testing_services::HttpsServer> server;
};

TEST_F(RemoteConfigTest, AllThirteenMembersStartBothNetworksWithTheDocumentsIdentifiers) {
    server->serve("/GameJson/full.json", 200, kFullDocument);
    platform::LogCapture log;
    download(server->url("/GameJson/full.json"));

    EXPECT_EQ(cloud().info_string_from_webSite, kFullDocument);
    ASSERT_TRUE(cloud().cloud_info.has_value());
    EXPECT_TRUE(cloud().cloud_info->IS_ADJUST_ENABLED);
    EXPECT_TRUE(cloud().cloud_info->IS_ADMOST_IOS_IN_APP_TRACKING);
    EXPECT_TRUE(cloud().isHouseAdsInited);
    EXPECT_TRUE(ads().IS_ADMOST_ACTIVE);
    EXPECT_TRUE(ads().isAdMobInitialized);
    ASSERT_TRUE(mediation->started);
    const platform::MediationConfig& c = mediation->config;
    EXPECT_EQ(c.appIdAndroid, "app-a");
    EXPECT_EQ(c.appIdIos, "app-i");
    EXPECT_EQ(c.interstitialIdAndroid, "int-a");
    EXPECT_EQ(c.interstitialIdIos, "int-i");
    EXPECT_EQ(c.rewardedIdAndroid, "rew-a");
    EXPECT_EQ(c.rewardedIdIos, "rew-i");
    EXPECT_EQ(c.bannerIdAndroid, "ban-a");
    EXPECT_EQ(c.bannerIdIos, "ban-i");
    EXPECT_TRUE(log.contains("ADMOST INITIALIZED..."));
    EXPECT_TRUE(log.contains("MobileAds initialized."));
}

TEST_F(RemoteConfigTest, AnEmptyObjectStartsTheMediationNetworkWithEmptyIdentifiers) {
    server->serve("/empty-object.json", 200, "{}");
    download(server->url("/empty-object.json"));

    ASSERT_TRUE(cloud().cloud_info.has_value());
    EXPECT_FALSE(cloud().cloud_info->ANDROID_APP_ID.has_value());
    EXPECT_TRUE(cloud().isHouseAdsInited);
    EXPECT_TRUE(ads().IS_ADMOST_ACTIVE);
    ASSERT_TRUE(mediation->started);
    EXPECT_EQ(mediation->config.appIdAndroid, "");
    EXPECT_EQ(mediation->config.rewardedIdIos, "");
    EXPECT_EQ(mediation->config.bannerIdAndroid, "");
    EXPECT_TRUE(ads().isAdMobInitialized);
}

struct Failure {
    const char* name;
    int status;
    std::string body;
};

class RemoteConfigFailureTest : public RemoteConfigTest,
                                public ::testing::WithParamInterface<Failure> {};

// Each of these answers would start the networks if the client took it at face value: the error
// pages carry a valid document, and the oversized body is a valid document padded with blanks.
TEST_P(RemoteConfigFailureTest, LeavesTheNetworksOffAndTheGamePlaying) {
    const Failure& f = GetParam();
    server->serve("/doc.json", f.status, f.body);
    download(server->url("/doc.json"));
    EXPECT_EQ(cloud().info_string_from_webSite, "");
    expectNetworksOffAndGamePlaying();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigFailureTest,
    ::testing::Values(Failure{"EmptyBody", 200, ""}, Failure{"NotFound", 404, kFullDocument},
                      Failure{"ServerError", 500, kFullDocument},
                      Failure{"Oversized", 200,
                              "{" + std::string(platform::HttpOptions::kDefaultMaxBodyBytes, ' ') +
                                  "}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every answer that is refused or empty says so in exactly one warning, its reason before the
// address, which is shortened: a reason after a long address was once cut off the line, and an
// empty answer said nothing.
TEST_F(RemoteConfigTest, EveryRefusedOrEmptyAnswerIsOneWarningWithItsReasonBeforeTheAddress) {
    const std::string longPath = "/" + std::string(3000, 'p') + ".json";
    struct Answer {
        const char* name;
        std::string path;
        int status;
        std::string body;
        const char* reason;
    };
    const Answer answers[] = {
        {"an empty answer", "/empty.json", 200, "", "the answer is empty"},
        {"a blank answer", "/blank.json", 200, "  \n", "no remote configuration record"},
        {"not found", "/missing.json", 404, kFullDocument, "404"},
        {"not JSON", "/bad.json", 200, "{\"ANDROID_APP_ID\": ", "not JSON"},
        {"not an object", "/array.json", 200, "[1, 2]", "not a JSON object"},
        {"a long address", longPath, 404, kFullDocument, "address too long"},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        server->serve(a.path, a.status, a.body);
        platform::LogCapture log;
        download(server->url(a.path));
        std::vector<std::string> warnings;
        for (const auto& line : log.lines)
            // (The fixture's phone has no endpoint set, which Awake says once before.)
            if (line.level == platform::LogLevel::Warning &&
                line.text.find("Remote configuration") != std::string::npos &&
                line.text.find("no endpoint set") == std::string::npos)
                warnings.push_back(line.text);
        ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
        const std::string& w = warnings.front();
        const auto reason = w.find(a.reason);
        const auto address = w.find("(https://127.0.0.1");
        EXPECT_NE(reason, std::string::npos) << w;
        EXPECT_NE(address, std::string::npos) << w;
        EXPECT_LT(reason, address) << w;
        EXPECT_LT(w.size(), 400u) << w;
        expectNetworksOffAndGamePlaying();
        TearDown();
        SetUp();
    }
}

TEST_F(RemoteConfigTest, InvalidJsonLeavesTheNetworksOffAndSaysSoInOneLine) {
    server->serve("/bad.json", 200, R"({"ANDROID_APP_ID": "app-a",)");
    platform::LogCapture log;
    download(server->url("/bad.json"));
    EXPECT_EQ(cloud().info_string_from_webSite, R"({"ANDROID_APP_ID": "app-a",)");
    EXPECT_FALSE(cloud().cloud_info.has_value());
    EXPECT_FALSE(log.contains("ADMOST"));
    EXPECT_EQ(log.count("Remote configuration refused: the document is not JSON"), 1u);
    expectNetworksOffAndGamePlaying();
}

TEST_F(RemoteConfigTest, AServerThatNeverAnswersTimesOutAndLeavesTheNetworksOff) {
    testing_services::SilentListener silent;
    platform::LogCapture log;
    download(silent.url("/GameJson/doc.json"), 0.3);
    EXPECT_TRUE(log.contains("Remote configuration not downloaded"));
    expectNetworksOffAndGamePlaying();
}

TEST_F(RemoteConfigTest, AFailedDownloadLogsTheAddressWithoutItsLoginOrToken) {
    platform::LogCapture log;
    download("https://usr5:hunter2@127.0.0.1:1/GameJson/doc.json?token=tok9");
    EXPECT_TRUE(log.contains("Remote configuration not downloaded: "));
    EXPECT_TRUE(log.contains("(https://127.0.0.1:1/GameJson/doc.json)"));
    for (const char* secret : {"hunter2", "usr5", "tok9"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    expectNetworksOffAndGamePlaying();
}

TEST_F(RemoteConfigTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    server->serve("/full.json", 200, kFullDocument);
    createServices();
    cloud().info_url = server->url("/full.json");  // no trusted certificate given
    cloud().Start();
    ASSERT_TRUE(finishDownload());
    step(3);
    expectNetworksOffAndGamePlaying();
}

TEST_F(RemoteConfigTest, ARedirectIsNotFollowed) {
    server->serve("/full.json", 200, kFullDocument);
    server->redirect("/moved.json", server->url("/full.json"));
    download(server->url("/moved.json"));
    expectNetworksOffAndGamePlaying();
}

TEST_F(RemoteConfigTest, APlainHttpAddressIsNotFetched) {
    server->serve("/full.json", 200, kFullDocument);
    std::string url = server->url("/full.json");
    url.replace(0, 5, "http");  // https:// -> http://
    download(url);
    expectNetworksOffAndGamePlaying();
}

// ---- the document's address ----

struct Address {
    const char* name;
    platform::RuntimePlatform platform;
    const char* endpoint;
    const char* expected;
};

class DocumentAddressTest : public testing_services::ServicesFixture,
                            public ::testing::WithParamInterface<Address> {};

TEST_P(DocumentAddressTest, IsBuiltFromTheEndpointSettingAndThePlatformsPath) {
    const Address& a = GetParam();
    platform::App::platform = a.platform;
    ASSERT_TRUE(platform::Settings::set("remote.endpoint", a.endpoint));
    createServices();
    EXPECT_EQ(cloud().info_url, a.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, DocumentAddressTest,
    ::testing::Values(Address{"Android", platform::RuntimePlatform::Android,
                              "https://cfg.test/bucket/",
                              "https://cfg.test/bucket/GameJson/kelmora_android_v1.json"},
                      Address{"EditorReadsTheAndroidDocument", platform::RuntimePlatform::Editor,
                              "https://cfg.test/bucket",
                              "https://cfg.test/bucket/GameJson/kelmora_android_v1.json"},
                      Address{"IPhone", platform::RuntimePlatform::IPhone, "https://cfg.test/b/",
                              "https://cfg.test/b/GameJson/kelmora_ios_v1.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, TheDesktopReadsTheDocumentShippedWithTheGame) {
    platform::App::platform = platform::RuntimePlatform::Desktop;
    createServices();
    ASSERT_EQ(cloud().info_url, services::CloudInfo::bundledDocumentUrl());
    EXPECT_THAT(cloud().info_url, ::testing::StartsWith("file://"));
    EXPECT_THAT(cloud().info_url, ::testing::EndsWith("/remote-config.json"));
    cloud().Start();
    ASSERT_TRUE(finishDownload());
    step(3);
    ASSERT_TRUE(cloud().cloud_info.has_value());
    EXPECT_TRUE(cloud().cloud_info->ANDROID_REWARDED_ID.has_value());
    EXPECT_TRUE(cloud().cloud_info->IOS_BANNER_ID.has_value());
    EXPECT_TRUE(cloud().isHouseAdsInited);
    EXPECT_TRUE(ads().IS_ADMOST_ACTIVE);
}

TEST_F(RemoteConfigTest, TheDesktopDocumentSettingReplacesTheShippedOne) {
    platform::App::platform = platform::RuntimePlatform::Desktop;
    server->serve("/desk.json", 200, kFullDocument);
    ASSERT_TRUE(platform::Settings::set("remote.desktop_url", server->url("/desk.json")));
    download(server->url("/desk.json"));
    EXPECT_EQ(cloud().info_url, server->url("/desk.json"));
    EXPECT_TRUE(ads().IS_ADMOST_ACTIVE);
}

// ---- reading the document ----

using Info = services::CloudInfo::TalvikGamesInfo;

TEST(RemoteDocumentTest, BooleansAllFalseStillGiveARecordAndExtraMembersAreIgnored) {
    const auto info = Info::fromJson(R"({"IS_ADMOST_ACTIVE": false, "IS_ADJUST_ENABLED": false,
        "SOMETHING_ELSE": {"deep": [1, 2, {"x": 3}]}, "ANDROID_APP_ID": "a", "android_app_id": "b"})");
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->IS_ADMOST_ACTIVE);
    EXPECT_EQ(info->ANDROID_APP_ID, "a");  // names are case-sensitive
    EXPECT_FALSE(info->IOS_APP_ID.has_value());
}

TEST(RemoteDocumentTest, MembersOfTheWrongKindOrUnfitTextReadAsMissing) {
    platform::LogCapture log;
    const auto info =
        Info::fromJson(R"({"IS_ADMOST_ACTIVE": "true", "ANDROID_APP_ID": 5,
        "IOS_APP_ID": "line\nbreak", "ANDROID_BANNER_ID": ")" +
                       std::string(Info::kMaxTextLength + 1, 'x') + R"(", "IOS_BANNER_ID": ")" +
                       std::string(Info::kMaxTextLength, 'y') + R"("})");
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->IS_ADMOST_ACTIVE);
    EXPECT_FALSE(info->ANDROID_APP_ID.has_value());
    EXPECT_FALSE(info->IOS_APP_ID.has_value());
    EXPECT_FALSE(info->ANDROID_BANNER_ID.has_value());
    EXPECT_EQ(info->IOS_BANNER_ID, std::string(Info::kMaxTextLength, 'y'));
    EXPECT_EQ(log.count("Remote configuration:"), 4u);
}

TEST(RemoteDocumentTest, BlankTextGivesNoRecordAndOtherJsonIsRefused) {
    EXPECT_FALSE(Info::fromJson("").has_value());
    EXPECT_FALSE(Info::fromJson(" \r\n\t").has_value());
    for (const char* text : {"[]", "null", "5", "\"text\"", "{", "{} {}", "{\"a\":}"})
        EXPECT_THROW(Info::fromJson(text), std::runtime_error) << text;
}

// A number no double holds is still a number: in a member we do not read it changes nothing, in
// one we read it is of the wrong kind. Only the text inside strings is kept as written.
TEST(RemoteDocumentTest, NumbersBeyondADoublesRangeAreNumbersLikeAnyOther) {
    const auto info = Info::fromJson(R"({"EXTRA": 1e400, "DEEP": [-2E+999, {"n": 1)" +
                                     std::string(400, '0') + R"(}], "IS_ADMOST_ACTIVE": 1e999,
        "ANDROID_APP_ID": "1e400", "IOS_APP_ID": "a\"1e400", "TINY": 1e-400})");
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->IS_ADMOST_ACTIVE);
    EXPECT_EQ(info->ANDROID_APP_ID, "1e400");
    EXPECT_EQ(info->IOS_APP_ID, "a\"1e400");
    for (const char* text : {R"({"X": 01})", R"({"X": 1.})", R"({"X": -})", R"({"X": 1e})",
                             R"({"X": 1e400x})", R"({"X": +1})"})
        EXPECT_THROW(Info::fromJson(text), std::runtime_error) << text;
}

// The reader would stop at a NUL byte and take the text before it for the whole document.
TEST(RemoteDocumentTest, ANulByteAnywhereRefusesTheDocument) {
    using namespace std::string_literals;
    for (const std::string& text : {R"({"ANDROID_APP_ID": "a"})"s + '\0' + "garbage"s,
                                    R"({"ANDROID_APP_ID": "a)"s + '\0' + R"(b"})"s, "{}"s + '\0'})
        EXPECT_THROW(Info::fromJson(text), std::runtime_error);
}

}  // namespace
