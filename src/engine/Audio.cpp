#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace platform {
namespace {
double now() {
    auto* e = Engine::currentOrNull();
    return e ? e->time() : 0.0;
}
}  // namespace

class SilentSource : public AudioSource {
  public:
    SilentSource(SilentAudioDevice& device, std::string clip, bool loop, double seconds)
        : device_(&device), clip_(std::move(clip)), loop_(loop), seconds_(seconds) {}

    void Play() override {
        device_->record(clip_, now());
        playing_ = true;
        startedAt_ = now();
    }
    void Stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_ && (loop_ || now() < startedAt_ + seconds_); }
    void setVolume(float v) override { volume_ = std::clamp(v, 0.0f, 1.0f); }
    float volume() const override { return volume_; }
    const std::string& clip() const override { return clip_; }

  private:
    SilentAudioDevice* device_;
    std::string clip_;
    bool loop_;
    double seconds_;
    bool playing_ = false;
    double startedAt_ = 0.0;
    float volume_ = 1.0f;
};

std::unique_ptr<AudioSource> SilentAudioDevice::createSource(const std::string& clip, bool loop,
                                                             double seconds) {
    return std::make_unique<SilentSource>(*this, clip, loop, seconds);
}

void SilentAudioDevice::record(const std::string& clip, double time) {
    if (plays_.size() >= kRecordLimit) plays_.pop_front();
    plays_.push_back({clip, time});
}

std::size_t SilentAudioDevice::count(const std::string& clip) const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

namespace {
std::unique_ptr<AudioDevice>& slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::current() {
    return *slot();
}

std::unique_ptr<AudioDevice> AudioDevice::install(std::unique_ptr<AudioDevice> device) {
    auto old = std::move(slot());
    slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    return old;
}

}  // namespace platform
