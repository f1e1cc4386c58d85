#pragma once
// What a player sees, hears and feels at a bite, beside the bite itself: a
// splash and a cloud of blood at the mouth, a kick of the camera, a "+1"
// rising from the mouth, the counter pulsing, a chomp, a buzz of the phone
// and the swimmer struggling in the jaws until it vanishes. The last bite of
// a level also gets the camera's zoom beat. Nothing here touches the bite's
// rules or its timing; the mouth calls it once its own work is done.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/particle_emitter.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tb::game {

class BiteEffects : public Script {
public:
    static const char* className() { return "BiteEffects"; }
    static void describe(ScriptClass<BiteEffects>& c);

    CompRef<ParticleEmitter> splash;
    CompRef<ParticleEmitter> blood;
    CompRef<CameraShake> shake;
    CompRef<AudioSource> voice;
    AudioClipRef chomp;
    ObjectRef popup;            // the "+1", hidden between bites
    float popupRise = 1.6f;     // metres it climbs
    float popupSeconds = 0.9f;  // until it is gone
    ObjectRef counter;          // the HUD's counter, pulsed as it changes
    float pulseScale = 1.35f;
    float pulseSeconds = 0.25f;
    int vibrateMilliseconds = 60;
    float struggleDegrees = 28.0f;  // how far the swimmer twists each way
    float struggleRate = 9.0f;      // twists a second

    void bitten(GameObject& swimmer, bool last);
    void update() override;

private:
    void showPopup();
    void animatePopup();
    void struggle();

    glm::vec3 popupStart_{0.0f};
    double popupShown_ = -1.0;
    ObjectRef victim_;
    glm::quat victimPose_{1, 0, 0, 0};
    double victimCaught_ = 0.0;
    bool popupPlaced_ = false;
};

}  // namespace tb::game
