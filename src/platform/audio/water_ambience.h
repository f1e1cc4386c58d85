#pragma once
// The water's sound follows the view: the `above` loop while the listener
// (the camera) is over the surface, the `below` loop once it has gone under,
// cross-faded over `fadeSeconds`, with a splash each time it goes through.
// The loops and the splash are scene data; this only sets their volumes.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"

namespace tb {

class WaterAmbience : public Component {
public:
    static const char* className() { return "WaterAmbience"; }
    static void describe(ScriptClass<WaterAmbience>& c) {
        c.field("above", &WaterAmbience::above)
            .field("below", &WaterAmbience::below)
            .field("surface", &WaterAmbience::surface)
            .field("listener", &WaterAmbience::listener)
            .field("splash", &WaterAmbience::splash)
            .field("aboveVolume", &WaterAmbience::aboveVolume)
            .field("belowVolume", &WaterAmbience::belowVolume)
            .field("fadeSeconds", &WaterAmbience::fadeSeconds);
    }

    CompRef<AudioSource> above;
    CompRef<AudioSource> below;
    ObjectRef surface;    // its height is the water's
    ObjectRef listener;   // where the player hears from
    AudioClipRef splash;  // played through `below` on each crossing
    float aboveVolume = 0.4f;
    float belowVolume = 0.5f;
    float fadeSeconds = 0.4f;

    bool under() const { return under_; }
    float underMix() const { return mix_; }  // 0 above, 1 below

    void start() override;
    void update() override;

private:
    bool listenerUnder() const;
    void applyMix();
    bool under_ = false;
    float mix_ = 0.0f;
};

}  // namespace tb
