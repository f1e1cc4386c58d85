#pragma once
// Cameras. A Camera turns points of the UI's reference screen (1280x720
// headless, following the window's shape otherwise) into rays
// (the main camera is the one tagged "MainCamera"); a FollowCamera keeps its
// object behind and above a target that scripts can change.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"
#include "platform/physics/shapes.h"

#include <glm/vec2.hpp>

namespace tb {

class Camera : public Component {
public:
    static const char* className() { return "Camera"; }
    static void describe(ScriptClass<Camera>& c) {
        c.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane);
    }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // From the camera's position through the point (pixels, y down).
    Ray screenPointToRay(glm::vec2 screenPoint) const;
};

class World;

// The main camera (tagged "MainCamera"), if the scene has one.
Camera* mainCamera(const World& world);

class FollowCamera : public Component {
public:
    static const char* className() { return "FollowCamera"; }
    static void describe(ScriptClass<FollowCamera>& c) {
        c.field("target", &FollowCamera::target)
            .field("distance", &FollowCamera::distance)
            .field("height", &FollowCamera::height)
            .field("smoothing", &FollowCamera::smoothing);
    }

    ObjectRef target;
    float distance = 6.0f;   // behind the target, along its backward axis
    float height = 2.5f;     // above it, along the world's up
    float smoothing = 4.0f;  // per second; 0 snaps to the place at once

    void setTarget(GameObject& object);
    void lateUpdate() override;
};

}  // namespace tb
