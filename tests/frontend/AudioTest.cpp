// The synthesized clips and the mixer device the window plays them on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <set>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "frontend/Mixer.h"
#include "frontend/Synth.h"
#include "screens/AudioManager.h"
#include "support/EnvVar.h"

namespace {

using namespace platform::sdl;

constexpr int kRate = 22050;

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(Synth, EveryClipTheAudioManagerAsksForIsMadeAudibleAndInRange) {
    // The names the managers use, with the lengths they expect.
    const std::pair<const char*, double> clips[] = {
        {"dice_roll", 0.9},
        {"dice_roll_fast", 0.65},
        {"dice_roll_faster", 0.5},
        {"hop", 0.12},
        {"leave_base", 0.4},
        {"capture", 0.8},
        {"finish_1", 0.6},
        {"finish_2", 0.6},
        {"finish_3", 0.6},
        {"finish_4", 0.9},
        {"click", 0.08},
        {"wheel", 3.0},
        {"win", 1.5},
        {"lose", 1.5},
        {"swipe", 0.3},
        {"music", 32.0},
    };
    const auto list = clipNames();
    const std::set<std::string> names(list.begin(), list.end());
    EXPECT_EQ(names.size(), std::size(clips));
    for (auto [name, seconds] : clips) {
        EXPECT_TRUE(names.count(name)) << name;
        const auto s = synthesizeClip(name, kRate);
        EXPECT_NEAR(static_cast<double>(s.size()) / kRate, seconds, 0.01) << name;
        float peak = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_GT(rms(s), 0.01) << name;
    }
    EXPECT_TRUE(synthesizeClip("no_such_clip", kRate).empty());
}

TEST(Synth, ClipsAreDistinctAndTheDiceSpeedsGetShorter) {
    const auto normal = synthesizeClip("dice_roll", kRate),
               fast = synthesizeClip("dice_roll_fast", kRate),
               faster = synthesizeClip("dice_roll_faster", kRate);
    EXPECT_GT(normal.size(), fast.size());
    EXPECT_GT(fast.size(), faster.size());
    // The four finish sounds grow: each has more notes than the one before.
    double previous = 0;
    for (int i = 1; i <= 4; ++i) {
        const auto s = synthesizeClip("finish_" + std::to_string(i), kRate);
        double energy = 0;
        for (float v : s)
            energy += double(v) * v;
        EXPECT_GT(energy, previous * 0.9) << i;
        previous = energy;
    }
    EXPECT_NE(synthesizeClip("win", kRate), synthesizeClip("lose", kRate));
}

TEST(Synth, TheMusicLoopsWithoutAClick) {
    const auto m = synthesizeClip("music", kRate);
    ASSERT_GT(m.size(), 1000u);
    // Across the seam the wave moves no more than it does between neighbouring samples inside.
    float biggestStep = 0;
    for (std::size_t i = 1; i < m.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(m[i] - m[i - 1]));
    EXPECT_LE(std::abs(m.front() - m.back()), biggestStep);
}

TEST(Mixer, SourcesPlayStopAndKeepTheirVolume) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto device = MixerAudioDevice::open();
    if (!device) GTEST_SKIP() << "no audio output, not even the dummy driver";
    auto hop = device->createSource("hop", false, 0.12);
    EXPECT_EQ(hop->clip(), "hop");
    EXPECT_FALSE(hop->isPlaying());
    hop->setVolume(0.5f);
    hop->Play();
    EXPECT_TRUE(hop->isPlaying());
    EXPECT_FLOAT_EQ(hop->volume(), 0.5f);
    hop->Stop();
    EXPECT_FALSE(hop->isPlaying());
    hop->setVolume(3.0f);
    EXPECT_FLOAT_EQ(hop->volume(), 1.0f);
    // Stopping one source leaves another one's sound alone.
    auto click = device->createSource("click", false, 0.08);
    auto dice = device->createSource("dice_roll", false, 0.9);
    click->Play();
    dice->Play();
    click->Stop();
    EXPECT_TRUE(dice->isPlaying());
    // The music, made in the background, plays once it is ready.
    auto music = device->createSource("music", true, 32);
    music->Play();
    EXPECT_TRUE(music->isPlaying());  // a play asked for counts as playing while it waits
    for (int i = 0; i < 2000 && device->chunk("music") == nullptr; ++i)
        SDL_Delay(5);
    device->update();
    EXPECT_NE(device->chunk("music"), nullptr);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

// With no driver asked for, the mixer opens the first driver that lists a device, and with no
// sound card at all (this kind of machine) the game stays silent: either way not a line reaches
// stderr (opening ALSA without a card prints a page of errors).
TEST(Mixer, WithNoDriverAskedForNoSoundCardMeansSilenceWithoutALineOnStderr) {
    testing_support::EnvVar unset("SDL_AUDIODRIVER", nullptr);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ::testing::internal::CaptureStderr();
    auto device = MixerAudioDevice::open();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    if (device) {
        // A machine with a sound card: the device it found plays.
        auto click = device->createSource("click", false, 0.08);
        click->Play();
        EXPECT_TRUE(click->isPlaying());
    }
    device.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(Mixer, TheManagersPlayThroughAnInstalledMixer) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto device = MixerAudioDevice::open();
    if (!device) GTEST_SKIP() << "no audio output";
    platform::AudioDevice::install(std::move(device));
    {
        platform::Engine engine;
        auto& audio = engine.root().addChild("AudioManager").addBehaviour<ui::AudioManager>();
        audio.Awake();
        audio.PlaySound(audio.jump.get());
        engine.step();  // the play routine waits one frame
        EXPECT_TRUE(audio.jump->isPlaying());
        EXPECT_FALSE(audio.eatPawn->isPlaying());
    }
    platform::AudioDevice::install(nullptr);
}

}  // namespace
