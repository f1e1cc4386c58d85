/*
 * Cross-fades two water loops by whether the listener is below the surface. start sets the state
 * and mix outright, so a scene that begins underwater neither fades nor splashes; update then
 * moves the mix towards the current side.
 */
#include "platform/audio/water_ambience.h"

#include "platform/core/engine_services.h"
#include "platform/core/object.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace tb {

bool WaterAmbience::listenerUnder() const {
    const GameObject* water = surface.tryGet();
    const GameObject* ear = listener.tryGet();
    return water && ear && ear->position().y < water->position().y;
}

void WaterAmbience::applyMix() {
    if (AudioSource* a = above.tryGet()) a->volume = aboveVolume * (1.0f - mix_);
    if (AudioSource* b = below.tryGet()) b->volume = belowVolume * mix_;
}

void WaterAmbience::start() {
    under_ = listenerUnder();
    mix_ = under_ ? 1.0f : 0.0f;
    applyMix();
}

// Real time, so the fade finishes under a pause too.
void WaterAmbience::update() {
    const bool now = listenerUnder();
    if (now != under_) {
        under_ = now;
        if (AudioSource* b = below.tryGet()) b->playOneShot(splash);
    }
    // With a 0.4 s fade, a 0.02 s frame moves the mix by 0.05; a zero fade jumps at once.
    const float step = fadeSeconds > 0 ? engine().clock().unscaledDeltaTime() / fadeSeconds : 1.0f;
    mix_ = std::clamp(mix_ + (under_ ? step : -step), 0.0f, 1.0f);
    applyMix();
}

}  // namespace tb
