#pragma once
// A short kick of the camera object (a shake) and a zoom beat of its lens,
// for the moments that should be felt. It runs after whatever places the
// camera (a later execution order than the follow camera) and offsets the
// pose only for the frame: the offset it added is taken off again before
// the next frame's placement (unless that placement came first and set the
// pose anew), so nothing builds up. The setting
// "camera_shake" turns the shake off; headless runs apply nothing.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"
#include "platform/view/camera.h"

#include <glm/vec3.hpp>

namespace tb {

class CameraShake : public Component {
public:
    static const char* className() { return "CameraShake"; }
    static void describe(ScriptClass<CameraShake>& c);

    float amplitude = 0.25f;   // metres at the start of a shake
    float frequency = 17.0f;   // shakes a second
    float duration = 0.3f;     // seconds
    float zoomDegrees = 8.0f;  // the beat narrows the lens by this much at its peak
    float zoomSeconds = 0.7f;  // in and back out
    CompRef<Camera> lens;      // the lens the beat narrows

    void Shake();
    void ZoomBeat();
    int shakeCount() const { return shakes_; }
    int zoomCount() const { return zooms_; }
    // What this frame added to the pose and took from the lens.
    glm::vec3 offset() const { return applied_; }
    float zoom() const { return narrowed_; }

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void restore();
    double now() const;

    glm::vec3 applied_{0.0f};
    glm::vec3 written_{0.0f};  // the pose as this left it
    float writtenFov_ = 0.0f;
    float narrowed_ = 0.0f;
    double shakeStart_ = -1.0, zoomStart_ = -1.0;
    int shakes_ = 0, zooms_ = 0;
    bool applies_ = false;
};

// The offset of a shake `t` seconds in: (right, up) amounts, fading to zero
// at `duration`.
glm::vec2 shakeOffsetAt(float t, float amplitude, float frequency, float duration);
// How far a zoom beat `t` seconds in narrows the lens: up and back to zero.
float zoomBeatAt(float t, float degrees, float seconds);

}  // namespace tb
