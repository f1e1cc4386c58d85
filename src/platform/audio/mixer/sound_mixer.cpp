#include "platform/audio/mixer/sound_mixer.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/loop_handover.h"
#include "platform/device/log.h"

#ifdef TIDEBITE_HAS_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#endif

#include <array>
#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace tb {

#ifdef TIDEBITE_HAS_OPENAL

namespace {

// A voice's gain before the global state: a one-shot keeps its source's
// volume from when it began, a loop reads its source every frame.
struct OneShot {
    ALuint id = 0;
    float volume = 1.0f;
    bool music = false;
};

// A scene change stops one scene's music and starts the next scene's within
// a frame or two: long enough for the next to take the same clip over.
constexpr double kMusicFadeSeconds = 0.6;

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void deleteVoice(ALuint id) {
    alSourceStop(id);
    alDeleteSources(1, &id);
}

}  // namespace

struct SoundMixer::Device {
    static constexpr int kVoices = 16;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::string, ALuint, std::less<>> buffers;  // 0: the clip is silent
    std::array<OneShot, kVoices> voices{};
    // Each looping source's voice, and for music the clip, for the hand-over
    // when it stops.
    struct Loop {
        ALuint id = 0;
        std::string musicClip;
    };
    std::map<const AudioSource*, Loop> loops;
    LoopHandover parting{kMusicFadeSeconds};
    std::vector<LoopHandover::Fading> fading;
    std::vector<ALuint> faded;
    int nextVoice = 0;

    ALuint buffer(Audio& audio, const std::string& clip);

    ~Device() {
        if (context) {
            // One at a time: emscripten's alSourceStopv takes the ids for
            // sources and throws.
            for (const OneShot& v : voices) deleteVoice(v.id);
            for (const auto& [source, loop] : loops) deleteVoice(loop.id);
            parting.step(std::numeric_limits<double>::infinity(), fading, faded);
            for (const ALuint id : faded) deleteVoice(id);
            for (const auto& [clip, id] : buffers)
                if (id) alDeleteBuffers(1, &id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

// Each clip's sound goes to OpenAL the first time it plays; the scene load
// that named it has already decoded it.
ALuint SoundMixer::Device::buffer(Audio& audio, const std::string& clip) {
    if (auto it = buffers.find(clip); it != buffers.end()) return it->second;
    ALuint id = 0;
    if (auto sound = audio.sounds().sound(clip)) {
        alGenBuffers(1, &id);
        alBufferData(id, sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound->pcm.data(),
                     static_cast<ALsizei>(sound->pcm.size() * sizeof(std::int16_t)), sound->rate);
    }
    buffers.emplace(clip, id);
    return id;
}

SoundMixer::SoundMixer(Log& log, Audio& audio) : log_(log), audio_(audio) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (d->device) d->context = alcCreateContext(d->device, nullptr);
    if (!d->context || !alcMakeContextCurrent(d->context)) {
        log_.warning("no audio device: the game runs silent");
        return;
    }
    for (OneShot& v : d->voices) alGenSources(1, &v.id);
    if (alGetError() != AL_NO_ERROR) log_.error("audio: could not set up the voices");
    device_ = std::move(d);
}

SoundMixer::~SoundMixer() = default;

bool SoundMixer::active() const { return device_ != nullptr; }

void SoundMixer::play(const AudioSource& source, const std::string& clip, bool loops) {
    // A loop starts even while muted, so it is there once the sound is on.
    if (!device_ || (audio_.paused() && !loops)) return;
    const ALuint buffer = device_->buffer(audio_, clip);
    if (!buffer) return;
    const float gain = source.volume * audio_.groupGain(source.music);
    if (loops) {
        stop(source);
        const std::string musicClip = source.music ? clip : std::string();
        if (auto voice = source.music ? device_->parting.adopt(clip) : std::nullopt) {
            // The same music from the scene before: it plays on.
            alSourcef(*voice, AL_GAIN, gain);
            device_->loops[&source] = {*voice, musicClip};
            return;
        }
        ALuint id = 0;
        alGenSources(1, &id);
        alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(id, AL_LOOPING, AL_TRUE);
        alSourcef(id, AL_GAIN, gain);
        alSourcePlay(id);
        device_->loops[&source] = {id, musicClip};
    } else {
        OneShot& v = device_->voices[static_cast<std::size_t>(device_->nextVoice)];
        device_->nextVoice = (device_->nextVoice + 1) % Device::kVoices;
        alSourceStop(v.id);
        alSourcei(v.id, AL_BUFFER, static_cast<ALint>(buffer));
        v.volume = source.volume;
        v.music = source.music;
        alSourcef(v.id, AL_GAIN, gain);
        alSourcePlay(v.id);
    }
    ++playsStarted_;
}

void SoundMixer::stop(const AudioSource& source) {
    if (!device_) return;
    auto it = device_->loops.find(&source);
    if (it == device_->loops.end()) return;
    const Device::Loop& loop = it->second;
    if (!loop.musicClip.empty()) {
        ALfloat gain = 0.0f;
        alGetSourcef(loop.id, AL_GAIN, &gain);
        device_->parting.part(loop.musicClip, loop.id, gain, secondsNow());
    } else {
        deleteVoice(loop.id);
    }
    device_->loops.erase(it);
}

void SoundMixer::update(bool suspended) {
    if (!device_) return;
    alListenerf(AL_GAIN, suspended ? 0.0f : 1.0f);
    for (const OneShot& v : device_->voices) alSourcef(v.id, AL_GAIN, v.volume * audio_.groupGain(v.music));
    for (const auto& [source, loop] : device_->loops)
        alSourcef(loop.id, AL_GAIN, source->volume * audio_.groupGain(source->music));
    if (device_->parting.empty()) return;
    device_->parting.step(secondsNow(), device_->fading, device_->faded);
    for (const LoopHandover::Fading& f : device_->fading) alSourcef(f.voice, AL_GAIN, f.gain);
    for (const ALuint id : device_->faded) deleteVoice(id);
}

#else

struct SoundMixer::Device {};

SoundMixer::SoundMixer(Log& log, Audio& audio) : log_(log), audio_(audio) {
    log_.warning("no audio device: the game runs silent");
}
SoundMixer::~SoundMixer() = default;
bool SoundMixer::active() const { return false; }
void SoundMixer::play(const AudioSource&, const std::string&, bool) {}
void SoundMixer::stop(const AudioSource&) {}
void SoundMixer::update(bool) {}

#endif

}  // namespace tb
