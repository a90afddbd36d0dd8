#pragma once
// Audio sources: play from the beginning, stop, volume. The silent device records what was
// played lately, for tests and for machines without a sound card.
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioSource {
  public:
    virtual ~AudioSource() = default;
    virtual void Play() = 0;  // from the beginning, also when already playing
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual const std::string& clip() const = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // `seconds` is the clip's length, used by devices that do not play it.
    virtual std::unique_ptr<AudioSource> createSource(const std::string& clip, bool loop,
                                                      double seconds) = 0;

    static AudioDevice& current();
    static std::unique_ptr<AudioDevice> install(std::unique_ptr<AudioDevice> device);
};

class SilentAudioDevice : public AudioDevice {
  public:
    struct Play {
        std::string clip;
        double time;
    };
    std::unique_ptr<AudioSource> createSource(const std::string& clip, bool loop,
                                              double seconds) override;

    // The latest Play() calls (up to kRecordLimit), in order, with the engine time: a long run
    // without a sound card must not keep every sound it ever played.
    static constexpr std::size_t kRecordLimit = 1024;
    const std::deque<Play>& plays() const { return plays_; }
    void clear() { plays_.clear(); }
    std::size_t count(const std::string& clip) const;

  private:
    friend class SilentSource;
    void record(const std::string& clip, double time);
    std::deque<Play> plays_;
};

}  // namespace platform
