#pragma once
// Dresses the play scene as the place of the level about to be played: the
// place's look goes onto the water, its props show (the others' hide), its
// music and water loops play, and in a storm the rain falls and lightning
// flashes now and then. It reads "LevelCondition" and writes nothing; no
// rule sees what it does. Its flashes draw on a sequence of its own, never
// on the game's random source.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/view/scene_look.h"

#include <cstdint>
#include <vector>

namespace tb::game {

class Place;

class PlaceDresser : public Script {
public:
    static const char* className() { return "PlaceDresser"; }
    static void describe(ScriptClass<PlaceDresser>& c) {
        c.field("places", &PlaceDresser::places)
            .field("look", &PlaceDresser::look)
            .field("props", &PlaceDresser::props)
            .field("music", &PlaceDresser::music)
            .field("musicClips", &PlaceDresser::musicClips)
            .field("ambience", &PlaceDresser::ambience)
            .field("ambienceClips", &PlaceDresser::ambienceClips)
            .field("rain", &PlaceDresser::rain)
            .field("thunder", &PlaceDresser::thunder)
            .field("thunderVoice", &PlaceDresser::thunderVoice);
    }

    ObjectRef places;              // the place table's root
    CompRef<SceneLook> look;       // the one the renderer reads (on "Water")
    std::vector<ObjectRef> props;  // each place's props, in the table's order
    CompRef<AudioSource> music;
    std::vector<AudioClipRef> musicClips;  // in the table's order
    CompRef<AudioSource> ambience;
    std::vector<AudioClipRef> ambienceClips;
    ObjectRef rain;        // shown only where it rains
    AudioClipRef thunder;  // after each flash
    CompRef<AudioSource> thunderVoice;

    void awake() override;
    void start() override;
    void update() override;

    int placeIndex() const { return index_; }

private:
    void dress();
    void playLoop(AudioSource& source, const std::vector<AudioClipRef>& clips) const;
    float nextGap();
    float flashAt(double t) const;

    int index_ = -1;
    bool dressed_ = false;
    float lightningSeconds_ = 0.0f;
    double nextFlash_ = 0.0;
    double lastFlash_ = -100.0;
    bool thunderDue_ = false;
    std::uint32_t sequence_ = 0x2545f491u;
};

}  // namespace tb::game
