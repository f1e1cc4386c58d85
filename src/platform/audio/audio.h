#pragma once
// Global audio state the game sets (pause flag, master volume), kept across
// scene loads. The window build mixes real sound from it.
#include <functional>
#include <string>

namespace tb {

class AudioSource;

class Audio {
public:
    // The window build's mixer listens here; headless nothing does.
    std::function<void(AudioSource&, const std::string& clip)> playListener;
    void onPlay(AudioSource& source, const std::string& clip) {
        if (playListener) playListener(source, clip);
    }

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

private:
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace tb
