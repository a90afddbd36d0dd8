#include "screens/AudioManager.h"

namespace ui {

AudioManager* AudioManager::instance = nullptr;

namespace {
struct Clip {
    std::unique_ptr<platform::AudioSource> AudioManager::*source;
    const char* name;
    double seconds;
    bool loop;
};
// Clip names are what the front end synthesizes; lengths matter only to the silent device.
constexpr Clip kClips[] = {
    {&AudioManager::diceRoll, "dice_roll", 0.9, false},
    {&AudioManager::jumpFromHouse, "leave_base", 0.4, false},
    {&AudioManager::eatPawn, "capture", 0.8, false},
    {&AudioManager::jump, "hop", 0.12, false},
    {&AudioManager::firstPieceInFinish, "finish_1", 0.6, false},
    {&AudioManager::secondPieceInFinish, "finish_2", 0.6, false},
    {&AudioManager::thirdPieceInFinish, "finish_3", 0.6, false},
    {&AudioManager::lastPieceInFinish, "finish_4", 0.9, false},
    {&AudioManager::menuClick, "click", 0.08, false},
    {&AudioManager::spinWheelSpinning, "wheel", 3.0, false},
    {&AudioManager::winSound, "win", 1.5, false},
    {&AudioManager::loseSound, "lose", 1.5, false},
    {&AudioManager::music, "music", 32.0, true},
    {&AudioManager::fastDice, "dice_roll_fast", 0.65, false},
    {&AudioManager::fasterDice, "dice_roll_faster", 0.5, false},
    {&AudioManager::swipePanel, "swipe", 0.3, false},
};
}  // namespace

void AudioManager::Awake() {
    auto& device = platform::AudioDevice::current();
    for (const Clip& c : kClips)
        this->*(c.source) = device.createSource(c.name, c.loop, c.seconds);
    instance = this;
}

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
}

void AudioManager::PlaySound(platform::AudioSource* param) {
    if (!soundOnOff || param == nullptr) return;
    StartCoroutine(PlaySoundInThread(param));
}

void AudioManager::PlayMusic(platform::AudioSource* param) {
    if (musicCr) StopCoroutine(musicCr);
    musicCr = StartCoroutine(PlaySoundInThread(param));
}

void AudioManager::StopMusic() {
    if (music) music->Stop();
    if (musicCr) StopCoroutine(musicCr);
    musicCr = {};
}

platform::Routine AudioManager::PlaySoundInThread(platform::AudioSource* param) {
    co_await platform::waitSeconds(0);
    if (param == nullptr) co_return;
    const float v = param->volume();
    param->setVolume(0);
    param->Stop();
    param->setVolume(v);
    param->Play();
}

void AudioManager::play(std::unique_ptr<platform::AudioSource> AudioManager::*source) {
    if (instance != nullptr) instance->PlaySound((instance->*source).get());
}

}  // namespace ui
