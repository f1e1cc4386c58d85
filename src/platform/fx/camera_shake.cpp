#include "platform/fx/camera_shake.h"

#include "platform/core/engine_services.h"
#include "platform/device/settings.h"
#include "platform/time/clock.h"
#include "platform/core/object.h"
#include "platform/device/settings.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vector_relational.hpp>

#include <cmath>

namespace tb {

namespace {
constexpr float kTau = 6.2831853f;
}

glm::vec2 shakeOffsetAt(float t, float amplitude, float frequency, float duration) {
    if (t < 0.0f || t >= duration || duration <= 0.0f) return glm::vec2(0.0f);
    const float fade = 1.0f - t / duration;
    const float k = amplitude * fade * fade;
    // Two frequencies that never line up, so it reads as a jolt, not a wave.
    return glm::vec2(std::sin(kTau * frequency * t), std::sin(kTau * frequency * 1.37f * t + 1.1f)) * k;
}

float zoomBeatAt(float t, float degrees, float seconds) {
    if (t < 0.0f || t >= seconds || seconds <= 0.0f) return 0.0f;
    return degrees * std::sin(3.14159265f * t / seconds);
}

void CameraShake::describe(ScriptClass<CameraShake>& c) {
    c.field("amplitude", &CameraShake::amplitude)
        .field("frequency", &CameraShake::frequency)
        .field("duration", &CameraShake::duration)
        .field("zoomDegrees", &CameraShake::zoomDegrees)
        .field("zoomSeconds", &CameraShake::zoomSeconds)
        .field("lens", &CameraShake::lens);
    c.method<&CameraShake::Shake>("Shake").method<&CameraShake::ZoomBeat>("ZoomBeat");
}

void CameraShake::start() { applies_ = !engine().options().headless; }

// Real time: a shake or a beat plays out the same at any time scale, and the
// time scale itself is never touched.
double CameraShake::now() const { return engine().clock().unscaledTime(); }

void CameraShake::Shake() {
    ++shakes_;
    if (engine().settings().getBool("camera_shake")) shakeStart_ = now();
}

void CameraShake::ZoomBeat() {
    ++zooms_;
    zoomStart_ = now();
}

// Takes off only what is still ours: a pose or a lens someone has set anew
// since (a camera placed in an earlier hook this frame) is left as they set it.
void CameraShake::restore() {
    GameObject& o = gameObject();
    if (applied_ != glm::vec3(0.0f) && glm::all(glm::lessThan(glm::abs(o.position() - written_), glm::vec3(1e-5f))))
        o.setPosition(o.position() - applied_);
    applied_ = glm::vec3(0.0f);
    if (Camera* camera = lens.tryGet(); camera && narrowed_ != 0.0f && camera->fieldOfView == writtenFov_)
        camera->fieldOfView += narrowed_;
    narrowed_ = 0.0f;
}

// Before anything places the camera this frame, the pose is its own again.
void CameraShake::update() { restore(); }

void CameraShake::lateUpdate() {
    if (!applies_) return;
    GameObject& o = gameObject();
    if (shakeStart_ >= 0.0) {
        const glm::vec2 k = shakeOffsetAt(static_cast<float>(now() - shakeStart_), amplitude, frequency, duration);
        applied_ = o.right() * k.x + o.up() * k.y;
        if (applied_ != glm::vec3(0.0f)) o.setPosition(o.position() + applied_);
        written_ = o.position();
    }
    if (Camera* camera = lens.tryGet(); camera && zoomStart_ >= 0.0) {
        narrowed_ = zoomBeatAt(static_cast<float>(now() - zoomStart_), zoomDegrees, zoomSeconds);
        camera->fieldOfView -= narrowed_;
        writtenFov_ = camera->fieldOfView;
    }
}

void CameraShake::onDisable() { restore(); }

}  // namespace tb
