#include <gtest/gtest.h>

#include <vector>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using namespace platform;

namespace {

TEST(App, TheBackKeyIsDownForTheOneFrameAfterItsPress) {
    std::vector<std::int64_t> down;
    {
        Engine engine;
        engine.addFrameCallback([&](double) {
            if (App::backKeyDown()) down.push_back(engine.frame());
        });
        engine.advance(0.5, true);
        App::pressBackKey();
        engine.advance(0.5, true);  // the press forces its frame
        EXPECT_EQ(down, (std::vector<std::int64_t>{31}));
    }
    // A later engine counting the same frame numbers does not see the old press.
    Engine next;
    next.addFrameCallback([&](double) {
        if (App::backKeyDown()) down.push_back(-next.frame());
    });
    next.advance(1.0);
    EXPECT_EQ(down.size(), 1u);
}

TEST(App, LanguageFromTheLocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", SystemLanguage::Turkish}, {"TR", SystemLanguage::Turkish},
        {"en_US.UTF-8", SystemLanguage::English}, {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},       {"", SystemLanguage::English},
        {"de_DE", SystemLanguage::German},        {"fr_FR", SystemLanguage::Other}};
    for (const Case& c : cases)
        EXPECT_EQ(App::languageFromLocale(c.locale), c.language) << c.locale;
    App::setSystemLanguage(SystemLanguage::Turkish);
    EXPECT_EQ(App::systemLanguage(), SystemLanguage::Turkish);
    App::setSystemLanguage(std::nullopt);
}

TEST(App, TestsDecideReachabilityAndPausesReachListeners) {
    App::setInternetReachable(false);
    EXPECT_FALSE(App::internetReachable());
    App::setInternetReachable(true);
    EXPECT_TRUE(App::internetReachable());
    App::setInternetReachable(std::nullopt);

    std::vector<bool> seen;
    App::onPause().add([&](bool paused) { seen.push_back(paused); });
    App::setPaused(true);
    App::setPaused(false);
    App::onPause().clear();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(Audio, TheSilentDeviceRecordsPlaysAndEndsClipsByTheirLength) {
    Engine engine;
    auto installed = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice& device = *installed;
    auto previous = AudioDevice::install(std::move(installed));
    auto click = AudioDevice::current().createSource("click", false, 0.5);
    auto music = AudioDevice::current().createSource("music", true, 2.0);
    click->Play();
    music->Play();
    engine.advance(0.25);
    EXPECT_TRUE(click->isPlaying());
    click->Play();  // again from the beginning
    engine.advance(0.5);
    EXPECT_FALSE(click->isPlaying());
    engine.advance(5.0);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->setVolume(3.0f);
    EXPECT_EQ(music->volume(), 1.0f);
    ASSERT_EQ(device.plays().size(), 3u);
    EXPECT_EQ(device.count("click"), 2u);
    EXPECT_NEAR(device.plays()[2].time, 0.25, 1e-9);
    // A long run keeps only the latest plays.
    for (std::size_t i = 0; i < 3 * SilentAudioDevice::kRecordLimit; ++i)
        click->Play();
    music->Play();
    EXPECT_EQ(device.plays().size(), SilentAudioDevice::kRecordLimit);
    EXPECT_EQ(device.plays().back().clip, "music");
    click.reset();
    music.reset();
    AudioDevice::install(std::move(previous));
}

TEST(Log, ACaptureCollectsLinesWhileItLives) {
    Log::clearRecent();
    {
        LogCapture capture;
        Log::info("rewardedready");
        Log::error("HATA OnTokenReceived received???");
        EXPECT_TRUE(capture.contains("HATA"));
        EXPECT_EQ(capture.count("re"), 2u);
        ASSERT_EQ(capture.lines.size(), 2u);
        EXPECT_EQ(capture.lines[1].level, LogLevel::Error);
    }
    LogCapture later;
    Log::warning("after");
    EXPECT_EQ(later.lines.size(), 1u);
    EXPECT_EQ(Log::recent().size(), 3u);
}

}  // namespace
