#pragma once
// The audio device of the window: SDL2_mixer channels playing clips synthesized at start. The
// music, the one long clip, is synthesized on a worker thread so the first frame is not held up;
// a play asked for before it is ready starts when it is.
#include <SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace platform::sdl {

class MixerSource;

class MixerAudioDevice : public AudioDevice {
  public:
    // Opens the mixer on the default output of the driver SDL_AUDIODRIVER names, else of the
    // first driver that lists a device; null (after one line in the log, a warning only when a
    // device was there but failed) when there is none, and the game then stays on the silent
    // device.
    static std::unique_ptr<MixerAudioDevice> open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    std::unique_ptr<AudioSource> createSource(const std::string& clip, bool loop,
                                              double seconds) override;

    // Once a frame: starts plays that waited for their clip.
    void update();

    struct Clip {
        std::vector<std::uint8_t> pcm;  // in the mixer's format
        Mix_Chunk* chunk = nullptr;
    };
    // The clip's chunk, or null while it is still being made (or for an unknown name).
    Mix_Chunk* chunk(const std::string& name);
    void waitForPending(MixerSource* source);
    void forget(MixerSource* source);

  private:
    MixerAudioDevice(int rate, Uint16 format, int channels);
    std::vector<std::uint8_t> convert(const std::vector<float>& mono) const;
    Clip& make(const std::string& name, const std::vector<float>& mono);

    int rate_;
    Uint16 format_;
    int channels_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::future<std::vector<float>> music_;
    std::vector<MixerSource*> pending_;
};

}  // namespace platform::sdl
