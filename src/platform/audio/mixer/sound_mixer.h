#pragma once
// Sound through OpenAL: the synthesised clips played by AudioSources (through
// the engine's Audio play hook), the water ambience looping underneath, the
// global pause and volume, and silence while the game is suspended. Without
// an audio device (or OpenAL) it stays silent and says so once.
#include "platform/audio/sound_synth.h"

#include <memory>
#include <string>

namespace tb {

class Audio;
class AudioSource;
class Log;

class SoundMixer {
public:
    SoundMixer(Log& log, Audio& audio);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    bool active() const;
    void play(const AudioSource& source, const std::string& clip);
    // Once a frame: follows the global pause and volume.
    void update(bool suspended);
    int playsStarted() const { return playsStarted_; }

private:
    struct Device;
    Log& log_;
    Audio& audio_;
    std::unique_ptr<Device> device_;
    int playsStarted_ = 0;
};

}  // namespace tb
