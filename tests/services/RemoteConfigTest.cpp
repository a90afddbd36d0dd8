// The remote configuration over real HTTPS on loopback: what a document does to the ad networks,
// the document's address, and the reading of the document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/RemoteConfigFixture.h"
#include "services/ServicesFixture.h"

namespace {

using testing_services::kFullDocument;
using testing_services::PrintTo;

class RemoteConfigTest
    : public testing_services::RemoteConfigFixture<testing_services::ServicesFixture> {};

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
