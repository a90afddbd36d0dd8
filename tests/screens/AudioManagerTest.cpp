// The audio manager: a play restarts its source on the next frame, several plays in one frame are
// heard once, effects are dropped while sound is off, and the music is governed apart.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "screens/AudioManager.h"

namespace {

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto device = std::make_unique<platform::SilentAudioDevice>();
        silent = device.get();
        previous = platform::AudioDevice::install(std::move(device));
        audio = &engine.root().addChild("AudioManager").addBehaviour<ui::AudioManager>();
        audio->Awake();
    }
    void TearDown() override { platform::AudioDevice::install(std::move(previous)); }

    platform::Engine engine;
    platform::SilentAudioDevice* silent = nullptr;
    std::unique_ptr<platform::AudioDevice> previous;
    ui::AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, APlayStartsOnTheNextFrameAndTwoInOneFrameAreHeardOnce) {
    audio->PlaySound(audio->jump.get());
    audio->PlaySound(audio->jump.get());
    EXPECT_EQ(silent->count("hop"), 0u) << "nothing in the frame of the call";
    engine.step();
    // Both routines restart the one source in the same frame: it sounds once, from its start.
    EXPECT_EQ(silent->plays().size(), 2u);
    EXPECT_TRUE(audio->jump->isPlaying());
    EXPECT_EQ(silent->plays()[0].time, silent->plays()[1].time);
}

TEST_F(AudioManagerTest, ASoundingSourceIsCutOffAndStartsAgain) {
    audio->PlaySound(audio->winSound.get());
    engine.step();
    engine.advance(0.5);
    ASSERT_TRUE(audio->winSound->isPlaying());
    const double firstStart = silent->plays().back().time;
    audio->PlaySound(audio->winSound.get());
    engine.step();
    EXPECT_GT(silent->plays().back().time, firstStart);
    EXPECT_EQ(audio->winSound->volume(), 1.0f) << "the volume is only lowered while it stops";
}

TEST_F(AudioManagerTest, SoundOffDropsEffectsButNotTheMusic) {
    audio->PlayMusic(audio->music.get());
    engine.step();
    ASSERT_TRUE(audio->music->isPlaying());
    audio->soundOnOff = false;
    audio->PlaySound(audio->eatPawn.get());
    engine.advance(0.5);
    EXPECT_EQ(silent->count("capture"), 0u);
    EXPECT_TRUE(audio->music->isPlaying());
}

TEST_F(AudioManagerTest, MusicStoppedAndStartedAgainBeginsFromItsStart) {
    audio->PlayMusic(audio->music.get());
    engine.step();
    engine.advance(2.0);
    audio->StopMusic();
    EXPECT_FALSE(audio->music->isPlaying());
    EXPECT_FALSE(audio->musicCr);
    audio->PlayMusic(audio->music.get());
    EXPECT_TRUE(audio->musicCr);
    engine.step();
    EXPECT_TRUE(audio->music->isPlaying());
    EXPECT_EQ(silent->count("music"), 2u);
    EXPECT_DOUBLE_EQ(silent->plays().back().time, engine.time());
}

}  // namespace
