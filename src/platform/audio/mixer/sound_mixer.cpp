#include "platform/audio/mixer/sound_mixer.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/device/log.h"

#ifdef TIDEBITE_HAS_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#endif

#include <array>

namespace tb {

#ifdef TIDEBITE_HAS_OPENAL

struct SoundMixer::Device {
    static constexpr int kVoices = 16;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, kSoundCount> buffers{};
    std::array<ALuint, kVoices> voices{};
    ALuint ambience = 0;
    int nextVoice = 0;

    ~Device() {
        if (context) {
            // One at a time: emscripten's alSourceStopv takes the ids for
            // sources and throws.
            for (ALuint voice : voices) alSourceStop(voice);
            alSourceStop(ambience);
            alDeleteSources(kVoices, voices.data());
            alDeleteSources(1, &ambience);
            alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

SoundMixer::SoundMixer(Log& log, Audio& audio) : log_(log), audio_(audio) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (d->device) d->context = alcCreateContext(d->device, nullptr);
    if (!d->context || !alcMakeContextCurrent(d->context)) {
        log_.warning("no audio device: the game runs silent");
        return;
    }
    alGenBuffers(static_cast<ALsizei>(d->buffers.size()), d->buffers.data());
    for (int s = 0; s < kSoundCount; ++s) {
        const std::vector<std::int16_t> pcm = synthesize(static_cast<Sound>(s));
        alBufferData(d->buffers[static_cast<std::size_t>(s)], AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), kSoundRate);
    }
    alGenSources(Device::kVoices, d->voices.data());
    alGenSources(1, &d->ambience);
    alSourcei(d->ambience, AL_BUFFER, static_cast<ALint>(d->buffers[static_cast<std::size_t>(Sound::WaterLoop)]));
    alSourcei(d->ambience, AL_LOOPING, AL_TRUE);
    alSourcef(d->ambience, AL_GAIN, 0.35f);
    alSourcePlay(d->ambience);
    if (alGetError() != AL_NO_ERROR) log_.error("audio: could not set up the sounds");
    device_ = std::move(d);
}

SoundMixer::~SoundMixer() = default;

bool SoundMixer::active() const { return device_ != nullptr; }

void SoundMixer::play(const AudioSource& source, const std::string& clip) {
    if (!device_ || audio_.paused()) return;
    const Sound sound = soundForClip(clip);
    // The ambience already loops; a clip asking for water only nudges it.
    if (sound == Sound::WaterLoop) return;
    const ALuint voice = device_->voices[static_cast<std::size_t>(device_->nextVoice)];
    device_->nextVoice = (device_->nextVoice + 1) % Device::kVoices;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(device_->buffers[static_cast<std::size_t>(sound)]));
    alSourcef(voice, AL_GAIN, source.volume);
    alSourcePlay(voice);
    ++playsStarted_;
}

void SoundMixer::update(bool suspended) {
    if (!device_) return;
    const bool silent = suspended || audio_.paused();
    alListenerf(AL_GAIN, silent ? 0.0f : audio_.volume());
}

#else

struct SoundMixer::Device {};

SoundMixer::SoundMixer(Log& log, Audio& audio) : log_(log), audio_(audio) {
    log_.warning("no audio device: the game runs silent");
}
SoundMixer::~SoundMixer() = default;
bool SoundMixer::active() const { return false; }
void SoundMixer::play(const AudioSource&, const std::string&) {}
void SoundMixer::update(bool) {}

#endif

}  // namespace tb
