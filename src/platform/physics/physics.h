#pragma once
// Physics as the game and the rest of the engine see it: trigger contacts
// between colliders, the queries on them and ray casts. Each physics step
// recomputes overlaps and delivers enter/exit events after the step. This is
// the one header of physics/ that code outside the folder includes (with the
// components collider.h and rigidbody.h and the shapes of shapes.h); how the
// engine's physics works is private to the folder (trigger_physics.h).
#include "platform/physics/shapes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace tb {

class Collider;
class EngineServices;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    explicit Physics(EngineServices& engine) : engine_(engine) {}
    virtual ~Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Recomputes overlaps and raises trigger enter/exit on both sides.
    virtual void step() = 0;

    // Brings one collider's contacts up to date now, between steps, with
    // every collider where it stands at this moment, and delivers the enters
    // and exits that follow (exits first). For an object that jumps under
    // the pointer: a tap in a frame without a physics step still finds the
    // contact it made. The next step carries on from these contacts.
    virtual void syncContactsOf(Collider& c) = 0;

    // Whether the two are in contact as of the last step (or sync).
    virtual bool touching(const Collider& a, const Collider& b) const = 0;
    virtual std::size_t contactCount() const = 0;

    // Nearest collider hit by the ray, triggers included.
    virtual std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f) const = 0;
    // The ray from the main camera (tagged "MainCamera") through a point of
    // the 1280x720 reference screen; nothing without a main camera. Physics
    // knows no cameras: the engine hands in how a screen point becomes a ray.
    std::optional<RaycastHit> raycastFromScreen(glm::vec2 screenPoint) const {
        const std::optional<ScreenRay> r = screenRay_ ? screenRay_(screenPoint) : std::nullopt;
        if (!r) return std::nullopt;
        return raycast(r->ray, r->maxDistance);
    }
    struct ScreenRay {
        Ray ray;
        float maxDistance;  // the camera's far plane
    };
    void setScreenRay(std::function<std::optional<ScreenRay>(glm::vec2)> screenRay) {
        screenRay_ = std::move(screenRay);
    }

    // Bookkeeping, called by the colliders and bodies themselves.
    virtual void add(Collider& c) = 0;
    virtual void remove(Collider& c) = 0;
    // A body came or went: every collider looks its body up again.
    virtual void bodiesChanged() = 0;
    // The collider's shape, enabled flag or activation changed: the next
    // step looks at it again, even if it had been passed over as still.
    virtual void wake(const Collider& c) = 0;

protected:
    EngineServices& engine_;

private:
    std::function<std::optional<ScreenRay>(glm::vec2)> screenRay_;
};

// The physics this engine runs (trigger_physics.cpp).
std::unique_ptr<Physics> makePhysics(EngineServices& engine);

}  // namespace tb
