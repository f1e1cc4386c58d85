#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/core/engine_services.h"
#include "platform/core/world.h"

namespace tb {

void AudioSource::begin(const AudioClipRef& c, bool loops) {
    if (!c.isSet()) return;
    ++playCount_;
    lastPlayed_ = c.name;
    engine().audio().onPlay(*this, c.name, loops);
}

// A one-shot over a loop leaves the loop playing.
void AudioSource::playOneShot(const AudioClipRef& c) { begin(c, false); }

void AudioSource::play() {
    if (loop && looping_) return;  // a loop asked again goes on where it is
    looping_ = loop && clip.isSet();
    begin(clip, looping_);
}

void AudioSource::stop() {
    if (!looping_) return;
    looping_ = false;
    engine().audio().onStop(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A loop ends with its object: hidden, or gone with its scene.
void AudioSource::onDisable() { stop(); }

}  // namespace tb
