#include "level/PlaceDresser.h"

#include "level/Place.h"

#include <algorithm>
#include <cmath>

namespace tb::game {

namespace {

// A flash: a bright stroke, a darker moment and a weaker second stroke.
constexpr float kFlashSeconds = 0.45f;
constexpr float kThunderDelay = 0.9f;

}  // namespace

void PlaceDresser::awake() { dress(); }

// Loops that began before the dresser woke play the clip they were given;
// they start again with the place's.
void PlaceDresser::start() {
    if (!dressed_) dress();
}

void PlaceDresser::dress() {
    dressed_ = true;
    const GameObject& table = *places;
    index_ = placeIndexOf(table, prefs().getInt("LevelCondition"));
    if (index_ < 0) return;
    const GameObject& entry = table.child(index_);
    if (const SceneLook* chosen = entry.getComponent<SceneLook>()) look->copyLook(*chosen);
    for (std::size_t i = 0; i < props.size(); ++i) props[i]->setActive(static_cast<int>(i) == index_);
    const Place* place = entry.getComponent<Place>();
    if (GameObject* r = rain.tryGet()) r->setActive(place && place->rain);
    lightningSeconds_ = place ? place->lightningSeconds : 0.0f;
    nextFlash_ = gameTime() + 3.0 + nextGap() * 0.5f;
    if (AudioSource* m = music.tryGet()) playLoop(*m, musicClips);
    if (AudioSource* a = ambience.tryGet()) playLoop(*a, ambienceClips);
}

void PlaceDresser::playLoop(AudioSource& source, const std::vector<AudioClipRef>& clips) const {
    if (static_cast<std::size_t>(index_) >= clips.size() || !clips[index_].isSet()) return;
    if (source.clip.name == clips[index_].name) return;
    source.clip = clips[index_];
    if (source.looping()) {
        source.stop();
        source.play();
    }
}

// Between half and one and a half times the mean, from the dresser's own
// sequence (xorshift), so every storm flashes alike and the game's random
// source is left alone.
float PlaceDresser::nextGap() {
    sequence_ ^= sequence_ << 13;
    sequence_ ^= sequence_ >> 17;
    sequence_ ^= sequence_ << 5;
    const float unit = static_cast<float>(sequence_ % 1000u) / 1000.0f;
    return lightningSeconds_ * (0.5f + unit);
}

float PlaceDresser::flashAt(double t) const {
    const float age = static_cast<float>(t - lastFlash_);
    if (age < 0.0f || age > kFlashSeconds) return 0.0f;
    const float first = std::max(0.0f, 1.0f - age / 0.12f);
    const float second = age > 0.2f ? 0.6f * std::max(0.0f, 1.0f - (age - 0.2f) / 0.25f) : 0.0f;
    return std::max(first, second);
}

void PlaceDresser::update() {
    if (lightningSeconds_ <= 0.0f || !look) return;
    const double now = gameTime();
    if (now >= nextFlash_) {
        lastFlash_ = now;
        nextFlash_ = now + std::max(1.0f, nextGap());
        thunderDue_ = true;
    }
    if (thunderDue_ && now - lastFlash_ >= kThunderDelay) {
        thunderDue_ = false;
        if (AudioSource* voice = thunderVoice.tryGet(); voice && thunder.isSet()) voice->playOneShot(thunder);
    }
    look->flash = flashAt(now);
}

}  // namespace tb::game
