/*
 * Keeps the stored music and effects levels, the engine's volumes and the panel's texts in step.
 * Each button goes through step, which changes one stored level and then calls apply; apply reads
 * both back from the store, so no copy is held here.
 */
#include "menus/SoundVolumes.h"

#include "platform/audio/audio.h"
#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

#include <algorithm>

namespace tb::game {

void SoundVolumes::describe(ScriptClass<SoundVolumes>& c) {
    c.field("musicLevel", &SoundVolumes::musicLevel)
        .field("effectsLevel", &SoundVolumes::effectsLevel)
        .field("aud", &SoundVolumes::aud)
        .field("clickButton", &SoundVolumes::clickButton);
    c.method<&SoundVolumes::MusicLouder>("MusicLouder");
    c.method<&SoundVolumes::MusicSofter>("MusicSofter");
    c.method<&SoundVolumes::EffectsLouder>("EffectsLouder");
    c.method<&SoundVolumes::EffectsSofter>("EffectsSofter");
}

int SoundVolumes::storedLevel(const PrefsStore& prefs, const char* key) {
    if (!prefs.hasKey(key)) return kSteps;
    const int level = prefs.getInt(key, kSteps);
    return level < 0 || level > kSteps ? kSteps : level;
}

void SoundVolumes::start() { apply(); }

void SoundVolumes::step(const char* key, int by) {
    // Starts from the level as read, so a stored 14 counts as 10 and one step softer gives 9. The
    // clamp makes a step past either end change nothing.
    prefs().setInt(key, std::clamp(storedLevel(prefs(), key) + by, 0, kSteps));
    apply();
    // After the change, so the click is heard at the new effects level.
    if (AudioSource* source = aud.tryGet()) source->playOneShot(clickButton);
}

void SoundVolumes::apply() {
    const int music = storedLevel(prefs(), kMusicKey), effects = storedLevel(prefs(), kEffectsKey);
    // The cast comes before the division; in whole numbers level 7 of 10 would come out as 0
    // instead of 0.7.
    audio().setMusicVolume(static_cast<float>(music) / kSteps);
    audio().setEffectsVolume(static_cast<float>(effects) / kSteps);
    if (Text* t = musicLevel.tryGet()) t->text = fmt::format("{}%", music * 100 / kSteps);
    if (Text* t = effectsLevel.tryGet()) t->text = fmt::format("{}%", effects * 100 / kSteps);
}

}  // namespace tb::game
