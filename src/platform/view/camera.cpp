/*
 * Works out a camera's view for turning screen points into rays, and moves a camera smoothly
 * behind a target. view() reuses its last result while viewHolds() finds the field of view, the
 * screen size and the poses up the parent chain unchanged. FollowCamera computes a wanted place
 * and look point each frame in goalFor, lets two springs chase them and writes the result to its
 * object in lateUpdate. A new or jumped target goes through snapTo first, which resets the state
 * that goalFor and the springs continue from.
 */
#include "platform/view/camera.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/core/object.h"
#include "platform/physics/pose.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_system.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

Camera* mainCamera(const World& world) {
    GameObject* object = world.findWithTag("MainCamera");
    return object ? object->getComponent<Camera>() : nullptr;
}

namespace {

// The heading on the ground plane at unit length. A vector pointing straight up or down has none,
// so +z stands in rather than a division by nearly zero.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

// The frame's time is cut into steps no longer than this, so the spring
// stays stable at 30 Hz and through a long frame alike.
constexpr float kSpringStep = 1.0f / 120.0f;

}  // namespace

// Screen y grows downwards, so it is flipped. On a 1280x720 screen (640, 360) gives x = y = 0, a
// ray along the camera's own +z, and (1280, 0) gives 1 and 1, the top right corner.
Ray Camera::screenPointToRay(glm::vec2 p) const {
    const CameraView& v = view();
    const float x = 2.0f * p.x / v.screen.x - 1.0f;
    const float y = 1.0f - 2.0f * p.y / v.screen.y;
    const glm::vec3 local = glm::normalize(glm::vec3(x * v.tanHalf * v.aspect, y * v.tanHalf, 1.0f));
    return Ray{v.position, glm::normalize(v.rotation * local)};
}

bool Camera::viewHolds() const {
    if (chainDepth_ == 0 || fieldOfView != viewFieldOfView_) return false;
    // Pointer positions are on the UI's reference screen, which follows the
    // window's shape (1280x720 headless), as the rendered view does.
    if (engine().ui().referenceScreen().size != view_.screen) return false;
    const World& w = world();
    // The ancestors are checked as well as the eye, since moving or reparenting one of them moves
    // the eye in the world.
    for (int i = 0; i < chainDepth_; ++i) {
        const GameObject* o = w.object(chain_[i].id);
        if (!o || o->parentId() != chain_[i].parent || o->poseVersion() != chain_[i].poseVersion) return false;
    }
    return true;
}

const CameraView& Camera::view() const {
    if (viewHolds()) return view_;
    const GameObject& eye = gameObject();
    const WorldPose pose = worldPose(eye);
    view_.position = pose.position;
    view_.rotation = pose.rotation;
    view_.inverseRotation = glm::inverse(pose.rotation);
    const glm::vec2 screen = engine().ui().referenceScreen().size;
    // The tangent depends on the field of view alone, so a camera that merely moved keeps it.
    if (fieldOfView != viewFieldOfView_ || chainDepth_ == 0) view_.tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    view_.screen = screen;
    view_.aspect = screen.x / screen.y;
    viewFieldOfView_ = fieldOfView;
    int depth = 0;
    const GameObject* o = &eye;
    // Walks from the eye towards the root. `o` ends as null only if the root was reached within
    // kKeptDepth objects.
    for (; o && depth < kKeptDepth; o = o->parent()) chain_[depth++] = {o->id(), o->parentId(), o->poseVersion()};
    chainDepth_ = o ? 0 : depth;  // a chain too deep to keep is never taken as holding
    return view_;
}

// A critically damped spring: the pull grows with the distance, and the damping acts on the
// velocity relative to the goal's, so a steadily moving goal is followed without a lasting lag.
// `dt` must be above 0, as the goal's velocity is divided by it.
void FollowCamera::Spring::step(const glm::vec3& goal, float rate, float maxAccel, float dt) {
    const glm::vec3 goalVelocity = (goal - lastGoal) / dt;
    lastGoal = goal;
    // Rounds up so that no step exceeds kSpringStep: a `dt` of 0.02 gives 3 steps of about 0.0067.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kSpringStep)));
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        glm::vec3 accel = rate * rate * (goal - at) + 2.0f * rate * (goalVelocity - velocity);
        const float len = glm::length(accel);
        if (len > maxAccel) accel *= maxAccel / len;
        // Velocity is updated before position; this order keeps the spring stable at steps where
        // the reverse could swing ever wider.
        velocity += accel * h;
        at += velocity * h;
    }
}

void FollowCamera::setTarget(GameObject& object) {
    target = object.ref();
    // Makes the next lateUpdate snap to the new target instead of gliding over from the old one.
    placed_ = false;
}

float FollowCamera::diveBlend(const GameObject& t) const {
    const GameObject* s = surface.tryGet();
    // Also keeps the division below from a zero or negative span. With diveFrom 2 and diveTo 6, a
    // depth of 3 gives 0.25.
    if (!s || diveTo <= diveFrom) return 0.0f;
    const float depth = s->position().y - t.position().y;
    return std::clamp((depth - diveFrom) / (diveTo - diveFrom), 0.0f, 1.0f);
}

// Besides returning the goal this updates the eased speed and turn rate, so an extra call with a
// positive `dt` would change them. A `dt` of 0 skips the easing.
FollowCamera::Goal FollowCamera::goalFor(const GameObject& t, float dt) {
    const glm::vec3 at = t.position(), ahead = flat(t.forward());
    if (dt > 0.0f) {
        const float speedNow = glm::length(at - lastTargetAt_) / dt;
        // Both headings are flat unit vectors, so the cross product's y is the sine of the turn
        // and the dot product its cosine.
        const float turn = std::atan2(glm::cross(lastTargetForward_, ahead).y, glm::dot(lastTargetForward_, ahead));
        const float turnNow = std::abs(glm::degrees(turn)) / dt;
        // The target's own speed and turn are eased too, so one long frame
        // or a jump back into the swim area does not kick the camera.
        const float blend = std::min(1.0f, dt * 4.0f);
        speed_ += (speedNow - speed_) * blend;
        turnRate_ += (turnNow - turnRate_) * blend;
    }
    lastTargetAt_ = at;
    lastTargetForward_ = ahead;
    // Each part grows in proportion up to its full value: half of fullSpeed adds half of
    // speedPullBack. The lower bound of 1e-3 avoids dividing by zero.
    const float pull = speedPullBack * std::min(1.0f, speed_ / std::max(fullSpeed, 1e-3f)) +
                       turnPullBack * std::min(1.0f, turnRate_ / std::max(fullTurn, 1e-3f));
    const float dive = diveBlend(t);
    const float back = (1.0f - dive) * distance + dive * diveDistance + pull;
    const float up = (1.0f - dive) * (height + pull * 0.3f) + dive * diveHeight;
    const float lookUp = (1.0f - dive) * lookHeight + dive * diveLookHeight;
    return {at - ahead * back + glm::vec3(0.0f, up, 0.0f), at + ahead * lookAhead + glm::vec3(0.0f, lookUp, 0.0f)};
}

void FollowCamera::snapTo(const GameObject& t) {
    lastTargetAt_ = t.position();
    lastTargetForward_ = flat(t.forward());
    // lateUpdate calls goalFor again in the same frame. With the last position and heading already
    // set, it measures no movement there instead of the whole jump.
    speed_ = turnRate_ = 0.0f;
    const Goal goal = goalFor(t, 0.0f);
    place_.rest(goal.place);
    look_.rest(goal.look);
    placed_ = true;
}

void FollowCamera::lateUpdate() {
    GameObject* t = target.tryGet();
    if (!t) return;
    const bool jumped = cutDistance > 0.0f && glm::distance(t->position(), lastTargetAt_) > cutDistance;
    if (!placed_ || jumped) snapTo(*t);
    const float dt = engine().clock().deltaTime();
    const Goal goal = goalFor(*t, dt);
    // Without smoothing the camera sits right on the goal. With smoothing and a `dt` of 0 neither
    // branch runs, so the springs hold still and step does not divide by zero.
    if (smoothing <= 0.0f) {
        place_.rest(goal.place);
        look_.rest(goal.look);
    } else if (dt > 0.0f) {
        place_.step(goal.place, smoothing, maxAcceleration, dt);
        look_.step(goal.look, smoothing, maxAcceleration, dt);
    }
    GameObject& self = gameObject();
    // Position first, as the direction to the look point depends on where the camera stands.
    self.setPosition(place_.at);
    self.lookAt(look_.at);
}

}  // namespace tb
