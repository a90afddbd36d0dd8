// The analytics manager and the tracking-consent hook over scriptable services.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "services/ServicesFixture.h"

namespace {

using platform::LogCapture;
using testing_services::PrintTo;

// Runs the analytics manager and the tracking-consent hook against scripted services and reads the
// outcome from what those services recorded and from the log. A test that changes the platform,
// the dependency status or the earlier consent answer does so before createServices. For the
// manager, Start begins the dependency check and two steps let it answer; push tokens and messages
// reach a handler only after it succeeds. The consent tests follow one check from the question to
// the press that answers the panel.
class AnalyticsTest : public testing_services::ServicesFixture {
  protected:
    services::FireBaseManager& firebase() { return *managers.analytics; }
};

TEST_F(AnalyticsTest, ThePushTokenIsKeptButNeverWrittenToTheLog) {
    createServices();
    LogCapture log;
    firebase().Start();
    step(2);
    // The handlers are registered once the check has succeeded, so without this the tokens below
    // would go unheard and the test would prove nothing.
    ASSERT_TRUE(firebase().dependencyCheckFinished);
    analytics->receiveToken("tok-FIRST-7f3a9c");
    analytics->receiveToken("tok-SECOND-b81d20");
    // A later token replaces the earlier one, while both arrivals leave a line in the log.
    EXPECT_EQ(firebase().pushToken, "tok-SECOND-b81d20");
    EXPECT_EQ(log.count("push registration token"), 2u);
    for (const auto& line : log.lines) {
        // The prefix and the tails are looked for separately, so a token that was shortened or
        // partly masked in the log would fail too.
        EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("tok-")));
        EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("7f3a9c")));
        EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("b81d20")));
    }
    // The log's own list of recent lines is checked apart from the captured ones, since the token
    // may be in neither.
    for (const auto& line : platform::Log::recent())
        EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("tok-")));
}

TEST_F(AnalyticsTest, MessagesAreLoggedWithTheirTextForm) {
    createServices();
    firebase().Start();
    step(2);
    LogCapture log;
    const platform::PushMessage message{"news", "a new mode"};
    analytics->receiveMessage(&message);
    // A null message is accepted and logged as the bare prefix. A real one adds its title, a colon
    // and its text.
    analytics->receiveMessage(nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Message:news: a new mode");
    EXPECT_EQ(log.lines[1].text, "Message:");
}

TEST_F(AnalyticsTest, AFailedDependencyCheckLogsItsStatusAndRegistersNoHandlers) {
    analytics->status = platform::DependencyStatus::UnavailableMissing;
    createServices();
    LogCapture log;
    firebase().Start();
    step(2);
    EXPECT_FALSE(firebase().dependencyCheckFinished);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "Could not resolve all Firebase dependencies: UnavailableMissing");
    // No handler was registered after the failed check, so this token goes nowhere and pushToken
    // is not filled.
    analytics->receiveToken("tok-unheard");
    EXPECT_EQ(firebase().pushToken, "");
}

TEST_F(AnalyticsTest, TheEditorMakesNoDependencyCheck) {
    platform::App::platform = platform::RuntimePlatform::Editor;
    createServices();
    EXPECT_FALSE(firebase().enabled);
    // The manager is published even in the editor, where it is disabled, so code that goes through
    // instance still finds it.
    EXPECT_EQ(services::FireBaseManager::instance, &firebase());
    // Called by hand although the manager is disabled, to show that Start leads to no check here.
    firebase().Start();
    step(2);
    EXPECT_EQ(analytics->dependencyChecks, 0);
    EXPECT_FALSE(firebase().dependencyCheckFinished);
}

TEST_F(AnalyticsTest, CustomEventsAndTestReportsGoToTheSdk) {
    createServices();
    LogCapture log;
    // Start has not been called: events and test reports go to the SDK without waiting for the
    // dependency check.
    services::FireBaseManager::setFirebaseCustomEvent("level_up");
    firebase().TestLog();
    EXPECT_EQ(analytics->events, std::vector<std::string>{"level_up"});
    EXPECT_EQ(analytics->nonFatals, std::vector<std::string>{"test exception please ignore"});
    EXPECT_TRUE(log.contains("Firebase error event -> level_up"));
    // Makes the SDK refuse the next event. The failure ends as a log line and does not reach the
    // caller.
    analytics->failLogEvent = true;
    services::FireBaseManager::setFirebaseCustomEvent("again");
    EXPECT_TRUE(log.contains("Firebase not init."));
}

// ---- tracking consent ----

struct ConsentCase {
    const char* name;
    platform::RuntimePlatform platform;
    // The answer the system already holds. Only NotDetermined leads to a question.
    platform::ConsentStatus before;
    // Whether the hook is given a panel; without one it asks the system at once.
    bool withPanel;
    bool panelShown;
    int requests;  // after the check, before any press
};

class TrackingConsentTest : public testing_services::ServicesFixture,
                            public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(TrackingConsentTest, AsksOnlyOnTheIPhoneAndOnlyOnce) {
    const ConsentCase& c = GetParam();
    platform::App::platform = c.platform;
    consent->before = c.before;
    createServices();
    auto& hook = *managers.trackingConsent;
    platform::Element& panel = engine().root().addChild("AllowTracking");
    panel.setActive(false);
    // Six texts are needed because the checks below read the first and the last. Each label sits
    // on a grandchild of the panel.
    for (int i = 0; i < 6; ++i)
        hook.allowTrackingTextList.push_back(&panel.addChild().addChild());
    for (auto* text : hook.allowTrackingTextList)
        text->addLabel();
    if (c.withPanel) hook.allowTrackingPanel = &panel;

    hook.CheckTrackingFunction();
    step(2);
    EXPECT_EQ(panel.activeSelf(), c.panelShown);
    EXPECT_EQ(consent->requests, c.requests);
    if (c.panelShown) {
        EXPECT_EQ(hook.allowTrackingTextList[0]->label->text,
                  localization::LocalizationManager::GetLocalizedText("textList_68"));
        EXPECT_NE(hook.allowTrackingTextList[5]->label->text, "");
        // The press closes the panel and makes the only request: the count was 0 while the panel
        // explained, and is 1 now.
        hook.ContinueTrackingFunction();
        step(2);
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_EQ(consent->requests, 1);
    }
}

// The last two rows differ from IPhoneExplainsFirst in one input each. Taking the panel away turns
// 0 requests into 1, and an earlier Denied leaves both the panel and the request out.
INSTANTIATE_TEST_SUITE_P(
    Platforms, TrackingConsentTest,
    ::testing::Values(ConsentCase{"AndroidDoesNothing", platform::RuntimePlatform::Android,
                                  platform::ConsentStatus::NotDetermined, true, false, 0},
                      ConsentCase{"DesktopDoesNothing", platform::RuntimePlatform::Desktop,
                                  platform::ConsentStatus::NotDetermined, true, false, 0},
                      ConsentCase{"IPhoneExplainsFirst", platform::RuntimePlatform::IPhone,
                                  platform::ConsentStatus::NotDetermined, true, true, 0},
                      ConsentCase{"IPhoneWithoutPanelAsksAtOnce", platform::RuntimePlatform::IPhone,
                                  platform::ConsentStatus::NotDetermined, false, false, 1},
                      ConsentCase{"IPhoneAlreadyAnswered", platform::RuntimePlatform::IPhone,
                                  platform::ConsentStatus::Denied, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
