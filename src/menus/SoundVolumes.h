#pragma once
// The music and effects volumes: two stored levels of 0 to 10 steps (keys
// "MusicVolume" and "EffectsVolume"; absent reads full), applied to the
// engine's audio when the object starts, and the settings panel's buttons
// that step them. Under both, the "Sound" key still mutes everything.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/ui/text.h"

namespace tb::game {

class SoundVolumes : public Script {
public:
    static const char* className() { return "SoundVolumes"; }
    static void describe(ScriptClass<SoundVolumes>& c);

    static constexpr int kSteps = 10;
    static constexpr const char* kMusicKey = "MusicVolume";
    static constexpr const char* kEffectsKey = "EffectsVolume";

    CompRef<Text> musicLevel;    // optional: where the panel shows each level
    CompRef<Text> effectsLevel;  // optional
    CompRef<AudioSource> aud;    // optional: a step of the effects is heard with
    AudioClipRef clickButton;

    void start() override;

    void MusicLouder() { step(kMusicKey, 1); }
    void MusicSofter() { step(kMusicKey, -1); }
    void EffectsLouder() { step(kEffectsKey, 1); }
    void EffectsSofter() { step(kEffectsKey, -1); }

    // The stored level, 0 to kSteps: absent or out of range reads full.
    static int storedLevel(const PrefsStore& prefs, const char* key);

private:
    void step(const char* key, int by);
    void apply();
};

}  // namespace tb::game
