#pragma once
// Clips are named (the window build synthesises them at start-up); a source
// plays one clip at a time, once. Headless, a play is only remembered, so
// tests can ask what was played.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <string>

namespace tb {

struct AudioClipRef {
    static const char* assetKind() { return "audio clip"; }
    std::string name;
    bool isSet() const { return !name.empty(); }
};

class AudioSource : public Component {
public:
    static const char* className() { return "AudioSource"; }
    static void describe(ScriptClass<AudioSource>& c) {
        c.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("loop", &AudioSource::loop);
    }

    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;

    void playOneShot(const AudioClipRef& c);  // the clip once, over whatever plays
    void play();                              // `clip`
    int playCount() const { return playCount_; }
    const std::string& lastPlayed() const { return lastPlayed_; }

private:
    int playCount_ = 0;
    std::string lastPlayed_;
};

}  // namespace tb
