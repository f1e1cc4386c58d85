/*
 * Fires the one-shot effects of a bite at once and plays two slower ones, the rising popup and the
 * struggling swimmer, frame by frame. bitten() records when each began and where it started, and
 * update() works out the present pose from those values and the game time. A new bite restarts the
 * popup and replaces the swimmer being twisted, so one victim at a time is animated.
 */
#include "level/BiteEffects.h"

#include "platform/core/object.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/text_mesh.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace tb::game {

void BiteEffects::describe(ScriptClass<BiteEffects>& c) {
    c.field("splash", &BiteEffects::splash)
        .field("blood", &BiteEffects::blood)
        .field("shake", &BiteEffects::shake)
        .field("voice", &BiteEffects::voice)
        .field("chomp", &BiteEffects::chomp)
        .field("popup", &BiteEffects::popup)
        .field("popupRise", &BiteEffects::popupRise)
        .field("popupSeconds", &BiteEffects::popupSeconds)
        .field("counter", &BiteEffects::counter)
        .field("pulseScale", &BiteEffects::pulseScale)
        .field("pulseSeconds", &BiteEffects::pulseSeconds)
        .field("vibrateMilliseconds", &BiteEffects::vibrateMilliseconds)
        .field("struggleDegrees", &BiteEffects::struggleDegrees)
        .field("struggleRate", &BiteEffects::struggleRate);
}

// Each effect the scene did not wire is left out; the others still play.
void BiteEffects::bitten(GameObject& swimmer, bool last) {
    if (ParticleEmitter* e = splash.tryGet()) e->Burst();
    if (ParticleEmitter* e = blood.tryGet()) e->Burst();
    if (CameraShake* s = shake.tryGet()) {
        s->Shake();
        if (last) s->ZoomBeat();
    }
    if (AudioSource* v = voice.tryGet()) v->playOneShot(chomp);
    if (GameObject* c = counter.tryGet()) {
        // From big back to its own size, so pulses in a row never grow it.
        c->localScale() = glm::vec3(pulseScale, pulseScale, 1.0f);
        tweenScale(*c, glm::vec3(1.0f), pulseSeconds, Ease::Linear);
    }
    if (engine().settings().getBool("vibration")) device().vibrate(vibrateMilliseconds);
    showPopup();
    victim_ = swimmer.ref();
    victimPose_ = swimmer.localRotation();
    victimCaught_ = gameTime();
}

void BiteEffects::showPopup() {
    GameObject* p = popup.tryGet();
    if (!p) return;
    // The resting place is read once only: a later bite can come while the popup is still risen,
    // and reading it then would start each popup higher than the last.
    if (!popupPlaced_) {
        popupStart_ = p->localPosition();
        popupPlaced_ = true;
    }
    p->localPosition() = popupStart_;
    p->setActive(true);
    popupShown_ = gameTime();
}

void BiteEffects::update() {
    animatePopup();
    struggle();
}

void BiteEffects::animatePopup() {
    GameObject* p = popup.tryGet();
    // A negative start time means no popup is running.
    if (!p || popupShown_ < 0.0) return;
    const float t = static_cast<float>(gameTime() - popupShown_) / popupSeconds;
    if (t >= 1.0f) {
        p->setActive(false);
        popupShown_ = -1.0;
        return;
    }
    // Quick off the mark, slowing as it fades.
    const float climb = 1.0f - (1.0f - t) * (1.0f - t);
    // With the defaults, 0.45 seconds in, t is 0.5 and climb is 0.75, so the popup is 1.2 of its
    // 1.6 metres up.
    p->localPosition() = popupStart_ + glm::vec3(0.0f, popupRise * climb, 0.0f);
    // Opaque until t reaches 0.6, then a straight fade: at t = 0.8 the alpha is 0.5.
    if (TextMesh* text = p->getComponent<TextMesh>()) text->color.a = t < 0.6f ? 1.0f : (1.0f - t) / 0.4f;
}

// Twists the swimmer's body in the jaws until the mouth hides it.
void BiteEffects::struggle() {
    GameObject* v = victim_.tryGet();
    if (!v) return;
    // Once hidden, the swimmer is let go, so its rotation is left alone if it is shown again.
    if (!v->activeInHierarchy()) {
        victim_ = ObjectRef();
        return;
    }
    const float t = static_cast<float>(gameTime() - victimCaught_);
    // After one second about 0.22 is left, so 28 degrees have become roughly 6.
    const float calm = std::exp(-t * 1.5f);  // weaker as it goes
    const float angle = glm::radians(struggleDegrees) * calm * std::sin(t * struggleRate * 6.2831853f);
    // Built on the pose at the bite, not on the last frame's rotation, so the twists swing around
    // it instead of adding up.
    v->localRotation() =
        victimPose_ * glm::angleAxis(angle, glm::vec3(0, 0, 1)) * glm::angleAxis(angle * 0.5f, glm::vec3(1, 0, 0));
}

}  // namespace tb::game
