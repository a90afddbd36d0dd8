#include "frontend/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "frontend/Synth.h"

namespace platform::sdl {

namespace {
constexpr const char* kMusic = "music";

// The name SDL gives the one device of a driver that cannot list its devices (and of the disk
// and dummy drivers): such a driver can only be tried by opening it.
constexpr const char* kUnlistedDevice = "System audio output device";

// The first of SDL's drivers, in SDL's own order, that lists an output device of its own; empty
// when none does. Opening a driver that lists none (ALSA with no sound card, or sndio falling
// back on ALSA) prints a page of ALSA errors on stderr before it fails.
std::string answeringDriver() {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "disk" || name == "dummy" || SDL_AudioInit(name.c_str()) != 0) continue;
        bool listed = false;
        for (int d = 0; d < SDL_GetNumAudioDevices(0) && !listed; ++d) {
            const char* device = SDL_GetAudioDeviceName(d, 0);
            listed = device != nullptr && std::strcmp(device, kUnlistedDevice) != 0;
        }
        SDL_AudioQuit();
        if (listed) return name;
    }
    return {};
}
}  // namespace

class MixerSource : public AudioSource {
  public:
    MixerSource(MixerAudioDevice& device, std::string clip, bool loop)
        : device_(&device), clip_(std::move(clip)), loop_(loop) {}
    ~MixerSource() override {
        Stop();
        device_->forget(this);
    }

    void Play() override {
        Stop();
        Mix_Chunk* c = device_->chunk(clip_);
        if (c == nullptr) {
            if (clip_ == kMusic) {
                pending_ = true;
                device_->waitForPending(this);
            }
            return;
        }
        start(c);
    }
    void Stop() override {
        pending_ = false;
        if (mine()) Mix_HaltChannel(channel_);
        channel_ = -1;
    }
    bool isPlaying() const override { return pending_ || mine(); }
    void setVolume(float v) override {
        volume_ = std::clamp(v, 0.0f, 1.0f);
        if (mine()) Mix_Volume(channel_, level());
    }
    float volume() const override { return volume_; }
    const std::string& clip() const override { return clip_; }

    // The clip is ready now: a play that waited for it begins.
    void startPending() {
        if (!pending_) return;
        pending_ = false;
        if (Mix_Chunk* c = device_->chunk(clip_)) start(c);
    }

  private:
    int level() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }
    void start(Mix_Chunk* c) {
        chunk_ = c;
        channel_ = Mix_PlayChannel(-1, c, loop_ ? -1 : 0);
        if (channel_ >= 0) Mix_Volume(channel_, level());
    }
    // Channels are shared: only stop or change one still playing this source's clip.
    bool mine() const {
        return channel_ >= 0 && chunk_ != nullptr && Mix_Playing(channel_) != 0 &&
               Mix_GetChunk(channel_) == chunk_;
    }

    MixerAudioDevice* device_;
    std::string clip_;
    bool loop_;
    float volume_ = 1.0f;
    int channel_ = -1;
    Mix_Chunk* chunk_ = nullptr;
    bool pending_ = false;
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
    auto silent = [](const std::string& why) {
        Log::warning("no audio device (" + why + "): the game runs silent");
        return nullptr;
    };
    // A driver asked for by name (SDL_AUDIODRIVER) is opened as asked; else the first one that
    // answers with a device, and none at all when no sound card answers.
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (asked == nullptr || *asked == '\0') {
        const std::string driver = answeringDriver();
        if (driver.empty()) {
            Log::info("no sound card answers: the game runs silent");
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent("no usable output format");
    }
    Mix_AllocateChannels(24);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(rate, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int rate, Uint16 format, int channels)
    : rate_(rate), format_(format), channels_(channels) {
    music_ = std::async(std::launch::async, [rate] { return synthesizeClip(kMusic, rate); });
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    if (music_.valid()) music_.wait();
    for (auto& [name, clip] : clips_)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::uint8_t> MixerAudioDevice::convert(const std::vector<float>& mono) const {
    if (mono.empty()) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(channels_),
                          rate_) < 0)
        return {};
    // The rate stays, so samples convert one by one: a block at a time through a small buffer
    // keeps only the clip at its final size (the music is seconds long).
    constexpr std::size_t kBlock = 16384;
    const std::size_t sampleBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8) *
                                    static_cast<std::size_t>(channels_);
    std::vector<std::uint8_t> out;
    out.reserve(mono.size() * sampleBytes);
    std::vector<std::uint8_t> buf(kBlock * sizeof(float) *
                                  static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    for (std::size_t at = 0; at < mono.size(); at += kBlock) {
        const std::size_t bytes = std::min(kBlock, mono.size() - at) * sizeof(float);
        std::memcpy(buf.data(), mono.data() + at, bytes);
        cvt.buf = buf.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
        out.insert(out.end(), buf.begin(), buf.begin() + (cvt.needed ? cvt.len_cvt : cvt.len));
    }
    return out;
}

MixerAudioDevice::Clip& MixerAudioDevice::make(const std::string& name,
                                               const std::vector<float>& mono) {
    auto clip = std::make_unique<Clip>();
    clip->pcm = convert(mono);
    if (!clip->pcm.empty())
        clip->chunk = Mix_QuickLoad_RAW(clip->pcm.data(), static_cast<Uint32>(clip->pcm.size()));
    if (clip->chunk == nullptr) Log::warning("audio: no sound for clip " + name);
    return *(clips_[name] = std::move(clip));
}

Mix_Chunk* MixerAudioDevice::chunk(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second->chunk;
    if (name == kMusic) {
        if (!music_.valid() ||
            music_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        return make(name, music_.get()).chunk;
    }
    return make(name, synthesizeClip(name, rate_)).chunk;
}

std::unique_ptr<AudioSource> MixerAudioDevice::createSource(const std::string& clip, bool loop,
                                                            double /*seconds*/) {
    if (clip != kMusic) chunk(clip);  // the effects are quick to make: make them now
    return std::make_unique<MixerSource>(*this, clip, loop);
}

void MixerAudioDevice::waitForPending(MixerSource* source) {
    if (std::find(pending_.begin(), pending_.end(), source) == pending_.end())
        pending_.push_back(source);
}

void MixerAudioDevice::forget(MixerSource* source) {
    std::erase(pending_, source);
}

void MixerAudioDevice::update() {
    if (pending_.empty()) return;
    if (chunk(kMusic) == nullptr && music_.valid()) return;
    auto waiting = std::move(pending_);
    pending_.clear();
    for (MixerSource* s : waiting)
        s->startPending();
}

}  // namespace platform::sdl
