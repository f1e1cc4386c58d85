#pragma once
// The physics of this game: trigger contacts and ray casts, no dynamics.
//
// After each physics step the overlaps of all live colliders (enabled, on an
// object active in the hierarchy) are recomputed and compared with the last
// step's: a new overlap raises onTriggerEnter, an ended one onTriggerExit, on
// the enabled scripts of each collider's own object, with the other collider.
//
// Which pairs count: at least one side is a trigger and at least one side
// has a rigid body (on the collider's object or an ancestor); two colliders
// of the same body never touch. So in the play scene the predator, its mouth
// (a child of the predator), every swimmer and every fish need a body, while
// waypoints and the swim-area volumes are static triggers without one.
//
// A collider that is disabled, or whose object is hidden, leaves its contacts
// without an exit; once live again inside a volume it gets a new enter. An
// object that starts inside a volume gets its enter on the first step.
//
// Broad phase: sweep and prune along x over a persistent, nearly sorted
// order, so a step stays close to linear in the number of colliders.
#include "platform/core/handle.h"
#include "platform/physics/physics.h"
#include "platform/physics/shapes.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace tb {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class TriggerPhysics : public Physics {
public:
    explicit TriggerPhysics(Engine& engine);
    ~TriggerPhysics() override;

    void step() override;

    // Nearest collider hit by the ray, triggers included.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f) const;
    // The ray from the main camera (tagged "MainCamera") through a point of
    // the 1280x720 reference screen; nothing without a main camera.
    std::optional<RaycastHit> raycastFromScreen(glm::vec2 screenPoint) const;

    bool touching(const Collider& a, const Collider& b) const;
    std::size_t contactCount() const { return contacts_.size(); }

    // Bookkeeping for colliders and bodies.
    void add(Collider& c);
    void remove(Collider& c);
    void bodiesChanged() { ++bodyEpoch_; }

private:
    struct Proxy {
        Collider* collider = nullptr;
        WorldShape shape;
        Aabb box;
        const Rigidbody* body = nullptr;
        ObjectId parentSeen;          // the object's parent when `body` was found
        std::uint32_t epochSeen = 0;  // bodyEpoch_ then
        bool live = false;
        bool trigger = false;
    };
    struct Event {
        std::uint32_t a, b;  // proxy slots
        bool enter;
    };

    void refresh(Proxy& p);
    void sortOrder();
    void findOverlaps();
    void diffContacts();
    void deliver();
    void notify(Collider& self, Collider& other, bool enter);
    static std::uint64_t key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
    }
    int slotOf(const Collider& c) const;

    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // slots by box.min.x
    std::vector<std::uint64_t> contacts_, next_;
    std::vector<Event> events_;
    std::uint32_t bodyEpoch_ = 1;
    bool delivering_ = false;
};

// The engine's physics as this implementation (null if another one is in use).
TriggerPhysics* triggerPhysics(Engine& engine);

}  // namespace tb
