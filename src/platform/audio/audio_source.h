#pragma once
// Clips are named (assets/sounds/clips.toml says which file each plays); a
// source plays one clip once, or its `clip` over and over with `loop`.
// Headless, a play is only remembered, so tests can ask what was played.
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
        c.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("music", &AudioSource::music);
    }

    AudioClipRef clip;
    float volume = 1.0f;  // read every frame while a loop plays
    bool loop = false;
    bool playOnAwake = false;  // `clip` starts each time the object shows
    bool music = false;        // under the music volume, else the effects'

    void playOneShot(const AudioClipRef& c);  // the clip once, over whatever plays
    void play();                              // `clip`, looping with `loop`
    void stop();                              // the loop, if one plays
    bool looping() const { return looping_; }
    int playCount() const { return playCount_; }
    const std::string& lastPlayed() const { return lastPlayed_; }

    void onEnable() override;
    void onDisable() override;

private:
    void begin(const AudioClipRef& c, bool loops);
    int playCount_ = 0;
    bool looping_ = false;
    std::string lastPlayed_;
};

}  // namespace tb
