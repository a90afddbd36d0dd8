// The remote configuration over real HTTPS on loopback, in the whole game: an answer refused,
// empty or never given leaves the ad networks off and the match under the menus playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/Http.h"
#include "play/GameServicesFixture.h"
#include "services/RemoteConfigFixture.h"

namespace {

using testing_services::kFullDocument;
using testing_services::PrintTo;

class RemoteConfigTest
    : public testing_services::RemoteConfigFixture<testing_services::GameServicesFixture> {
  protected:
    // Neither network started, and the match under the menus goes on as before.
    void expectNetworksOffAndGamePlaying() {
        expectNetworksOff();
        EXPECT_TRUE(gm().matchRunning());
        advance(3.0);
        EXPECT_TRUE(gm().matchRunning());
        EXPECT_FALSE(ui::UIManager::isOpen(ui().adPopup1));
    }
};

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

}  // namespace
