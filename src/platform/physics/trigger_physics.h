#pragma once
// The physics of this engine, private to physics/: trigger contacts and ray
// casts, no dynamics. Outside the folder it is seen as Physics (physics.h).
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
// Broad phase, so a step stays close to linear in the number of colliders
// (a pair without a body never counts, so only bodies look for partners):
// bodies meet the trigger bodies by sweep and prune along x over a
// persistent, nearly sorted order (two solid bodies never count, so a crowd
// of solid swimmers is never swept against itself); bodies meet static
// colliders through a uniform grid of the statics (static_grid.h), kept up
// to date only where a static moved, appeared or vanished. Static volumes
// far wider than the rest (the swim areas) would fill many cells; they are
// met by each body directly (swim_area_holds.h). The pairs found are looked
// up in the last step's contacts (a hash set), so no step sorts them.
//
// Still colliders are not walked: a static watches its object and its
// ancestors (pose_cache.h), and once filed as it stands it leaves the list
// of proxies a step looks at. Its collider's setters, onEnable and
// onDisable wake it again; a write to any watched transform, a body coming
// or going, or an enable made while construction held hooks back wakes
// every proxy for one step.
//
// Invariants of this file:
// - A proxy is `awake` exactly while its slot is in awake_ (a freed slot
//   may stay listed until the next step drops it). Every live body is awake;
//   a static sleeps once hidden, or once still and filed.
// - A proxy is `inBodyOrder` exactly while its slot is in bodyOrder_, which
//   the step sorts by box.min.x; bodyOrderStale_ says one of them stopped
//   being a live body.
// - A proxy is `inGrid` exactly while it is filed in grid_ with `cells`;
//   `placed` says `cells` and `large` follow its current box.
// - contacts_ holds the pairs touching as of the last step or sync; events_
//   holds the ones still to deliver, a removed collider's voided in place.
#include "platform/physics/collider.h"
#include "platform/physics/contact_set.h"
#include "platform/physics/physics.h"
#include "platform/physics/pose_cache.h"
#include "platform/physics/shapes.h"
#include "platform/physics/static_grid.h"
#include "platform/physics/swim_area_holds.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tb {

class Rigidbody;
class GameObject;

class TriggerPhysics final : public Physics {
public:
    explicit TriggerPhysics(EngineServices& engine);
    ~TriggerPhysics() override;
    TriggerPhysics(const TriggerPhysics&) = delete;
    TriggerPhysics& operator=(const TriggerPhysics&) = delete;

    void step() override;
    void syncContactsOf(Collider& c) override;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f) const override;
    bool touching(const Collider& a, const Collider& b) const override;
    std::size_t contactCount() const override { return contacts_.size(); }

    void add(Collider& c) override;
    void remove(Collider& c) override;
    void bodiesChanged() override { ++bodyEpoch_; }
    void wake(const Collider& c) override;

private:
    struct Proxy {
        Collider* collider = nullptr;
        GameObject* object = nullptr;  // the collider's, fixed for its life
        WorldShape shape;
        Aabb box;
        const Rigidbody* body = nullptr;
        std::uint32_t epochSeen = 0;  // bodyEpoch_ when `body` was found
        bool live = false;
        bool trigger = false;
        bool large = false;  // a static volume far wider than the rest (a swim area)
        bool moved = true;   // the shape was recomputed this step
        // A static whose chain of objects is watched and whose shape is as
        // its collider says: while no watched object moved, no body came or
        // went and the collider's shape version holds, the step passes over
        // it without a look at its chain.
        bool still = false;
        bool awake = false;       // in awake_: the step looks at it
        bool alignedBox = false;  // a box along the world axes: its bounds are the box
        bool inBodyOrder = false;
        bool inGrid = false;
        bool placed = false;  // `cells` and `large` follow the current box
        int cells[4] = {};    // the grid cells its box covers: x0, z0, x1, z1
    };
    struct Event {
        std::uint32_t a, b;  // proxy slots
        bool enter;
    };

    void refresh(std::uint32_t slot);  // a live proxy's shape, body and trigger flag
    void recompute(std::uint32_t slot);
    void wakeSlot(std::uint32_t slot);
    void wakeAll();
    bool visit(std::uint32_t slot);
    static bool settled(const Proxy& p);
    bool moveBody(Proxy& p, PoseCache& cache);
    static void placeAt(Proxy& p, const ShapeFrame& frame, const glm::vec3& position);
    void findOverlaps();
    void updateBodyOrder();
    void updateGrid(std::uint32_t slot);
    void fileInGrid(std::uint32_t slot, bool add);
    void meetTriggerBodies();
    [[gnu::always_inline]] void meetStatics(std::uint32_t body);
    void walkGrid(std::uint32_t body);
    [[gnu::always_inline]] void meetLarge(std::uint32_t body);
    void test(std::uint32_t a, std::uint32_t b);
    // Inlined into the pair loops: most pairs found were touching before.
    [[gnu::always_inline]] void touch(std::uint32_t a, std::uint32_t b) {
        if (contacts_.mark(key(a, b))) entered(a, b);
    }
    // A body's touch of a large volume that it may hold in the next steps.
    [[gnu::always_inline]] void touchHeld(std::uint32_t body, std::uint32_t b) {
        std::uint32_t probe = ~0u;  // no hint: found by key
        if (contacts_.markFor(key(body, b), probe, body + 1)) entered(body, b);
    }
    [[gnu::noinline]] void entered(std::uint32_t a, std::uint32_t b);
    void diffContacts();
    void deliver();
    void deliverEvents(const std::vector<Event>& events);
    bool pairCounts(const Collider& a, const Collider& b) const;
    void notify(Collider& self, Collider& other, bool enter);
    static std::uint64_t key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
    }
    int slotOf(const Collider& c) const;

    // By proxy slot: the proxies the broad phase walks every step, and apart
    // from them what each keeps of its pose, of the statics near it and of
    // the large volumes (only bodies use the last two).
    std::vector<Proxy> proxies_;
    std::vector<PoseCache> poses_;
    std::vector<StaticGrid::NearStatics> near_;
    std::vector<SwimAreaHolds::BodyHolds> holds_;
    std::vector<std::uint32_t> freeSlots_;
    // The proxies a step looks at: every body, and the statics that are not
    // still and filed (or left) as they stand. The rest wait for a wake.
    std::vector<std::uint32_t> awake_;
    std::vector<std::uint32_t> bodyOrder_;  // live bodies by box.min.x
    double widestBody_ = 0.0;               // the widest of them along x, this step
    bool bodyOrderStale_ = false;           // it holds one that stopped being a live body
    StaticGrid grid_;
    SwimAreaHolds areas_;
    ContactSet contacts_;
    std::vector<Event> events_, exits_, enters_;
    std::uint32_t bodyEpoch_ = 1;
    std::uint64_t watchedWritesSeen_ = 0;  // the world's count of watched pose writes at the last step
    std::uint64_t quietTogglesSeen_ = 0;   // and its count of enables and disables that ran no hooks
    std::uint32_t bodyEpochWalked_ = 0;    // bodyEpoch_ when every proxy was last looked at
};

}  // namespace tb
