#pragma once
// The predator's mouth, a trigger volume: a swimmer that enters it is eaten,
// the count of swimmers still to eat drops, and at zero the level is won.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"

namespace tb::game {

class SharkMouth : public Script {
public:
    static const char* className() { return "SharkMouth"; }
    static void describe(ScriptClass<SharkMouth>& c);

    ObjectRef sharkBody;
    ObjectRef empty;
    AudioClipRef manScreaming;
    AudioClipRef womenScreaming;
    ObjectRef tempCol;
    CompRef<AudioSource> aud;
    ObjectRef can;
    int current = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void InactivePrey();
    void LoadComplete();
    void LoadLevel();

private:
    void eat(Collider& collider);
    void countBite();
    void handOverBite();
};

}  // namespace tb::game
