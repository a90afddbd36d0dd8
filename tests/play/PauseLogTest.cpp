// Pausing and resuming is ordinary: the log says so at info level, never as a warning, so that
// every start (whose window gains focus) is free of warnings.
#include "MatchFixture.h"
#include "engine/Log.h"

namespace {

using testing_match::MatchFixture;

TEST_F(MatchFixture, PauseAndResumeAreLoggedAsInformationOnly) {
    platform::LogCapture log;
    platform::App::setPaused(true);
    platform::App::setPaused(false);
    EXPECT_EQ(log.count("pause"), 1u);
    EXPECT_EQ(log.count("focus"), 1u);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
}

}  // namespace
