#pragma once
// Cameras. A Camera turns points of the UI's reference screen (1280x720
// headless, following the window's shape otherwise) into rays and world
// points back into screen points (the main camera is the one tagged
// "MainCamera"); a FollowCamera keeps its object behind and above a target
// that scripts can change.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"
#include "platform/physics/shapes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>

namespace tb {

// What a camera projects with: its world pose and its lens on the UI's
// reference screen. A caller that projects many points takes it once.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 screen{1.0f};
    float tanHalf = 0.0f;  // of the vertical field of view
    float aspect = 1.0f;

    // As Camera::worldToScreenPoint.
    glm::vec3 worldToScreen(const glm::vec3& world) const {
        const glm::vec3 local = inverseRotation * (world - position);
        // A point in the eye's plane has no place on the screen: nudged off it.
        const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
        const float x = local.x / (depth * tanHalf * aspect);
        const float y = local.y / (depth * tanHalf);
        return {(x + 1.0f) * 0.5f * screen.x, (1.0f - y) * 0.5f * screen.y, local.z};
    }
};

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
    // The world point on the reference screen (pixels, y down) and, as z, its
    // distance in front of the camera along the view axis (negative behind:
    // then x and y are mirrored through the screen's centre, as a projection
    // does).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const { return view().worldToScreen(world); }

    // Worked out again only when the camera or one of its parents was
    // moved, its field of view changed or the reference screen changed
    // shape: many callers a frame share one.
    const CameraView& view() const;

private:
    struct Link {
        ObjectId id;
        ObjectId parent;
        std::uint32_t poseVersion = 0;
    };
    static constexpr int kKeptDepth = 8;  // deeper chains are worked out on every call
    bool viewHolds() const;

    mutable CameraView view_;
    mutable Link chain_[kKeptDepth];
    mutable int chainDepth_ = 0;  // 0: nothing kept yet
    mutable float viewFieldOfView_ = 0.0f;
};

class World;

// The main camera (tagged "MainCamera"), if the scene has one.
Camera* mainCamera(const World& world);

// Keeps its object behind and above the target, looking a little ahead of
// it. The place and the look point are eased by a critically damped spring
// whose acceleration is capped, so the view never jerks whatever the frame
// rate; it pulls back as the target speeds up or turns, and drops under the
// surface with a target that dives. The eased pose lives here and is written
// to the object each lateUpdate: whatever moves the object afterwards (a
// shake) never feeds back into the easing.
class FollowCamera : public Component {
public:
    static const char* className() { return "FollowCamera"; }
    static void describe(ScriptClass<FollowCamera>& c) {
        c.field("target", &FollowCamera::target)
            .field("distance", &FollowCamera::distance)
            .field("height", &FollowCamera::height)
            .field("smoothing", &FollowCamera::smoothing)
            .field("lookAhead", &FollowCamera::lookAhead)
            .field("lookHeight", &FollowCamera::lookHeight)
            .field("maxAcceleration", &FollowCamera::maxAcceleration)
            .field("speedPullBack", &FollowCamera::speedPullBack)
            .field("fullSpeed", &FollowCamera::fullSpeed)
            .field("turnPullBack", &FollowCamera::turnPullBack)
            .field("fullTurn", &FollowCamera::fullTurn)
            .field("surface", &FollowCamera::surface)
            .field("diveFrom", &FollowCamera::diveFrom)
            .field("diveTo", &FollowCamera::diveTo)
            .field("diveDistance", &FollowCamera::diveDistance)
            .field("diveHeight", &FollowCamera::diveHeight)
            .field("diveLookHeight", &FollowCamera::diveLookHeight)
            .field("cutDistance", &FollowCamera::cutDistance);
    }

    ObjectRef target;
    float distance = 6.0f;          // behind the target, along its backward axis
    float height = 2.5f;            // above it, along the world's up
    float smoothing = 4.0f;         // the spring's rate, per second; 0 snaps to the place at once
    float lookAhead = 0.0f;         // the look point, ahead of the target along its facing
    float lookHeight = 0.0f;        // and above it
    float maxAcceleration = 60.0f;  // metres per second squared, for the place and the look point
    float speedPullBack = 0.0f;     // metres further back at `fullSpeed` (metres per second) and above
    float fullSpeed = 8.0f;
    float turnPullBack = 0.0f;  // metres further back at `fullTurn` (degrees per second) and above
    float fullTurn = 90.0f;
    // With a `surface` object, a target between `diveFrom` and `diveTo`
    // metres below its height is followed at the dive distance and height
    // instead (blended by depth), looking at `diveLookHeight` above it: a
    // camera below a dived target and looking up sees its whole outline
    // against the lit surface rather than its tail end on.
    ObjectRef surface;
    float diveFrom = 0.3f;
    float diveTo = 0.45f;
    float diveDistance = 6.0f;
    float diveHeight = -0.3f;
    float diveLookHeight = 0.0f;
    // A target that jumps farther than this in one frame (put back somewhere)
    // is followed by a cut, not a chase; 0: never.
    float cutDistance = 0.0f;

    void setTarget(GameObject& object);
    void lateUpdate() override;

    // The eased pose, before anything else moves the object.
    glm::vec3 easedPosition() const { return place_.at; }
    glm::vec3 easedLookPoint() const { return look_.at; }

private:
    // Pulled towards the goal and towards the goal's own velocity, so a
    // target swimming steadily is followed without lagging behind.
    struct Spring {
        glm::vec3 at{0.0f}, velocity{0.0f}, lastGoal{0.0f};
        void step(const glm::vec3& goal, float rate, float maxAcceleration, float dt);
        void rest(const glm::vec3& goal) { at = lastGoal = goal, velocity = glm::vec3(0.0f); }
    };
    struct Goal {
        glm::vec3 place, look;
    };
    Goal goalFor(const GameObject& target, float dt);
    float diveBlend(const GameObject& target) const;
    void snapTo(const GameObject& target);

    Spring place_, look_;
    bool placed_ = false;
    glm::vec3 lastTargetAt_{0.0f}, lastTargetForward_{0.0f, 0.0f, 1.0f};
    float speed_ = 0.0f, turnRate_ = 0.0f;  // the target's, eased
};

}  // namespace tb
