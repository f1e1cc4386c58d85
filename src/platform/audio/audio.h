#pragma once
// Global audio state the game sets (pause flag, master volume, and the music
// and effects volumes under it), kept across scene loads, and the sounds by
// clip name. The window build mixes real sound from it.
#include "platform/audio/sound_bank.h"

#include <functional>
#include <string>

namespace tb {

class AudioSource;
class Log;

class Audio {
public:
    Audio(std::string dataDir, Log& log) : sounds_(std::move(dataDir), log) {}

    // The window build's mixer listens here; headless nothing does. `loops`:
    // the source's own clip, over and over until it stops.
    std::function<void(AudioSource&, const std::string& clip, bool loops)> playListener;
    std::function<void(AudioSource&)> stopListener;
    void onPlay(AudioSource& source, const std::string& clip, bool loops) {
        if (playListener) playListener(source, clip, loops);
    }
    // A looping source is switched off or goes with its scene.
    void onStop(AudioSource& source) {
        if (stopListener) stopListener(source);
    }

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = clamp01(volume); }
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume) { musicVolume_ = clamp01(volume); }
    float effectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume) { effectsVolume_ = clamp01(volume); }

    // What a source of the music group or of the effects plays at, before
    // its own volume: silent while paused.
    float groupGain(bool music) const { return paused_ ? 0.0f : volume_ * (music ? musicVolume_ : effectsVolume_); }

    SoundBank& sounds() { return sounds_; }

private:
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool paused_ = false;
    float volume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    SoundBank sounds_;
};

}  // namespace tb
