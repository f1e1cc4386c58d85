#pragma once
// Sound through OpenAL: the clips that AudioSources play (through the
// engine's Audio hooks), each source's loop on a voice of its own that
// follows the source's volume, the music and effects volumes under the
// global pause and volume, and silence while the game is suspended. Without
// an audio device (or OpenAL) it stays silent and says so once.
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
    void play(const AudioSource& source, const std::string& clip, bool loops);
    void stop(const AudioSource& source);
    // Once a frame: follows the volumes and the sources' loops.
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
