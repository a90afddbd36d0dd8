#pragma once
// Every sound of the game: one source per effect and one for the music. A play restarts its
// source from the beginning on the next frame; effects are dropped while sound is off.
#include <memory>

#include "engine/Audio.h"
#include "engine/Element.h"

namespace ui {

class AudioManager : public platform::Behaviour {
  public:
    static AudioManager* instance;

    bool soundOnOff = true;
    std::unique_ptr<platform::AudioSource> diceRoll, jumpFromHouse, eatPawn, jump,
        firstPieceInFinish, secondPieceInFinish, thirdPieceInFinish, lastPieceInFinish, menuClick,
        spinWheelSpinning, winSound, loseSound, music, fastDice, fasterDice, swipePanel;
    platform::RoutineHandle musicCr;

    // Creation: makes the sources on the current audio device and publishes the instance.
    void Awake();
    ~AudioManager() override;

    void PlaySound(platform::AudioSource* param);
    void PlayMusic(platform::AudioSource* param);
    void StopMusic();
    platform::Routine PlaySoundInThread(platform::AudioSource* param);

    // Safe to call before the manager exists: then nothing plays.
    static void play(std::unique_ptr<platform::AudioSource> AudioManager::*source);
};

}  // namespace ui
