#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/core/engine_services.h"
#include "platform/core/world.h"

namespace tb {

void AudioSource::playOneShot(const AudioClipRef& c) {
    if (!c.isSet()) return;
    ++playCount_;
    lastPlayed_ = c.name;
    engine().audio().onPlay(*this, c.name);
}

void AudioSource::play() { playOneShot(clip); }

}  // namespace tb
