#pragma once
// Global audio state the game sets (pause flag, master volume), kept across
// scene loads. The window build mixes real sound from it.
namespace tb {

class Audio {
public:
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

private:
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace tb
