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
// Broad phase, so a step stays close to linear in the number of colliders
// (a pair without a body never counts, so only bodies look for partners):
// bodies meet the trigger bodies by sweep and prune along x over a
// persistent, nearly sorted order (two solid bodies never count, so a crowd
// of solid swimmers is never swept against itself); bodies meet static
// colliders through a uniform grid of the statics, kept up to date only where
// a static moved, appeared or vanished, with more buckets as it fills.
// Static volumes far wider than the rest (the swim area) would fill many
// cells; they are tested against each body directly. The pairs found are
// looked up in the last step's contacts (a hash set), so no step sorts them.
//
// Still colliders are not walked: a static watches its object and its
// ancestors (GameObject::watchPose), and once filed as it stands it leaves
// the list of proxies a step looks at. Its collider's setters, onEnable and
// onDisable wake it again; a write to any watched transform, a body coming
// or going, or an enable made while construction held hooks back wakes
// every proxy for one step.
#include "platform/core/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_set.h"
#include "platform/physics/physics.h"
#include "platform/physics/shapes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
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
    explicit TriggerPhysics(EngineServices& engine);
    ~TriggerPhysics() override;

    void step() override;

    // Brings one collider's contacts up to date now, between steps, with
    // every collider where it stands at this moment, and delivers the enters
    // and exits that follow (exits first). For an object that jumps under
    // the pointer: a tap in a frame without a physics step still finds the
    // contact it made. The next step carries on from these contacts.
    void syncContactsOf(Collider& c);

    // Nearest collider hit by the ray, triggers included.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f) const;
    // The ray from the main camera (tagged "MainCamera") through a point of
    // the 1280x720 reference screen; nothing without a main camera. Physics
    // knows no cameras: the engine hands in how a screen point becomes a ray.
    std::optional<RaycastHit> raycastFromScreen(glm::vec2 screenPoint) const;
    struct ScreenRay {
        Ray ray;
        float maxDistance;  // the camera's far plane
    };
    void setScreenRay(std::function<std::optional<ScreenRay>(glm::vec2)> screenRay) {
        screenRay_ = std::move(screenRay);
    }

    bool touching(const Collider& a, const Collider& b) const;
    std::size_t contactCount() const { return contacts_.size(); }

    // Bookkeeping for colliders and bodies.
    void add(Collider& c);
    void remove(Collider& c);
    void bodiesChanged() { ++bodyEpoch_; }
    // The collider's shape, enabled flag or activation changed: the next
    // step looks at it again, even if it had been passed over as still.
    void wake(const Collider& c);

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
        // A static whose chain of objects is watched (GameObject::watchPose)
        // and whose shape is as its collider says: while no watched object
        // moved, no body came or went and the collider's shape version
        // holds, the step passes over it without a look at its chain.
        bool still = false;
        bool awake = false;       // in awake_: the step looks at it
        bool alignedBox = false;  // a box along the world axes: its bounds are the box
        bool inBodyOrder = false;
        bool inGrid = false;
        bool placed = false;  // `cells` and `large` follow the current box
        int cells[4] = {};    // the grid cells its box covers: x0, z0, x1, z1
        // A body's contacts with the first large volumes, where they were in
        // the contact set at the last step (checked by key before use).
        static constexpr int kLargeHints = 2;
        std::uint32_t largeHints[kLargeHints] = {};
    };
    // What a proxy's shape was computed from, the object's transform first,
    // then its parents': while none of them and no shape parameter changes,
    // the shape stands. Kept apart from the proxies, which the broad phase
    // walks every step.
    //
    // A link whose object's pose version has not moved is not compared at
    // all; one that moved is compared by value, since reading a transform
    // through a writable object moves the version too.
    //
    // Each link also keeps its object's parent handle: while every handle is
    // the same, the cached object pointers are the chain (a re-parent or a
    // destroyed ancestor changes a handle), so the check never resolves one.
    //
    // Most moving colliders move on their own object under a still parent
    // (a swimmer in the pool), so the parent's world pose is kept too and
    // only the last link is composed again.
    struct PoseCache {
        struct Link {
            const GameObject* object;
            ObjectId id;            // the object's own handle, to let go of a watch safely
            ObjectId parent;        // the object's parent handle, null at the root
            std::uint32_t version;  // its poseVersion when the transform below was taken
            glm::vec3 position;     // the local transform, compared as bits
            glm::quat rotation;
            glm::vec3 scale;
        };
        static constexpr int kChain = 6;
        Link chain[kChain];
        int depth = -1;              // links in use; -1: nothing cached (or too deep to cache)
        bool watching = false;       // every object of the chain is watched for this proxy
        bool aboveKnown = false;     // `above` follows links 1 and up
        bool aboveIdentity = false;  // `above` is the identity, bit for bit (a root, or a parent at rest at the origin)
        WorldPose above;             // the world pose of the object's parent
        bool shapeKnown = false;
        std::uint32_t shapeVersion = 0;  // the collider's when the shape was taken
        // The shape's frame and the world rotation and scale it came from:
        // while they hold, a move only places the frame again.
        bool frameKnown = false;
        // Set after each full look: the chain is cached and not watched, the
        // shape known, the parent at rest at the identity, and the frame came
        // from the object's own rotation and scale as the chain holds them. A
        // body's move of its position alone is then only a new placing.
        bool fastMove = false;
        glm::quat frameRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 frameScale{1.0f};
        ShapeFrame frame;
    };
    struct PoseCheck {
        bool samePose;   // every local transform in the chain as cached
        bool sameChain;  // the same ancestors as when last checked
    };
    struct Event {
        std::uint32_t a, b;  // proxy slots
        bool enter;
    };

    void refresh(std::uint32_t slot);  // a live proxy's shape, body and trigger flag
    void recompute(std::uint32_t slot);
    static bool canMoveFast(const PoseCache& cache);
    void wakeSlot(std::uint32_t slot);
    void wakeAll();
    bool visit(std::uint32_t slot);
    static bool settled(const Proxy& p);
    PoseCheck checkPose(PoseCache& cache, const GameObject& object);
    void watchChain(PoseCache& cache, bool watch);
    static WorldPose cachedWorldPose(PoseCache& cache, const GameObject& object);
    static bool placeAgain(Proxy& p, const PoseCache& cache, const GameObject& object);
    static bool frameHolds(const PoseCache& cache, const GameObject& object);
    static bool frameFrom(const PoseCache& cache, const glm::quat& rotation, const glm::vec3& scale);
    bool moveBody(Proxy& p, PoseCache& cache);
    static void placeAt(Proxy& p, const ShapeFrame& frame, const glm::vec3& position);
    void findOverlaps();
    void updateBodyOrder();
    void updateGrid(std::uint32_t slot);
    void fileInGrid(std::uint32_t slot, bool add);
    void growGrid();
    void meetTriggerBodies();
    void cellRange(const Aabb& box, int out[4]) const;
    [[gnu::always_inline]] void meetStatics(std::uint32_t body);
    void walkGrid(std::uint32_t body);
    struct NearStatics;
    bool nearHolds(NearStatics& near, const Aabb& box) const;
    void gatherNear(NearStatics& near, const Aabb& box);
    [[gnu::always_inline]] void meetLarge(std::uint32_t body);
    void noteLargeInside(NearStatics& near, bool trigger);
    void test(std::uint32_t a, std::uint32_t b);
    // Inlined into the pair loops: most pairs found were touching before.
    [[gnu::always_inline]] void touch(std::uint32_t a, std::uint32_t b) {
        if (contacts_.mark(key(a, b))) entered(a, b);
    }
    [[gnu::always_inline]] void touch(std::uint32_t a, std::uint32_t b, std::uint32_t& hint) {
        if (contacts_.mark(key(a, b), hint)) entered(a, b);
    }
    // A body's touch of a large volume that it may hold in the next steps.
    [[gnu::always_inline]] void touchHeld(std::uint32_t body, std::uint32_t b, std::uint32_t& hint) {
        if (contacts_.markFor(key(body, b), hint, body + 1)) entered(body, b);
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

    std::vector<Proxy> proxies_;
    std::vector<PoseCache> poses_;  // by proxy slot
    std::vector<std::uint32_t> freeSlots_;
    // The proxies a step looks at: every body, and the statics that are not
    // still and filed (or left) as they stand. The rest wait for a wake.
    std::vector<std::uint32_t> awake_;
    static constexpr float kCell = 4.0f;             // grid cell edge, in scene units
    static constexpr int kMaxCells = 64;             // a static filling more counts as large
    static constexpr std::uint32_t kBuckets = 1024;  // at the start; doubled as the statics outgrow them
    std::uint32_t filedCells_ = 0;                   // entries over all buckets
    std::vector<std::uint32_t> bodyOrder_;           // live bodies by box.min.x
    double widestBody_ = 0.0;                        // the widest of them along x, this step
    bool bodyOrderStale_ = false;                    // it holds one that stopped being a live body
    // The large static volumes of this step, with what every body asks of
    // them copied out of their proxies.
    struct Large {
        Aabb box;
        std::uint32_t slot;
        bool trigger;
        bool alignedBox;
    };
    std::vector<Large> large_;
    // The large volumes as the last step had them; largeEpoch_ counts the
    // steps in which they changed.
    std::vector<Large> lastLarge_;
    std::uint32_t largeEpoch_ = 1;
    // Moves on with the large volumes (largeEpoch_) and with any change of
    // the contacts outside a step (a collider removed, or one's contacts
    // brought up to date): no body holds a pair across it.
    std::uint32_t holdEpoch_ = 1;
    std::uint32_t heldPairs_ = 0;  // the pairs held in this step
    void noteLargeChanges();
    // A static's entry in a grid bucket carries a copy of its box, so that a
    // body passes the statics it misses without touching their proxies. A
    // static that moves is filed anew, which keeps the copies current.
    struct Filed {
        Aabb box;
        std::uint32_t slot;
    };
    std::vector<std::vector<Filed>> grid_;  // statics by hashed cell
    // Each bucket counts the filings and unfilings made in it; growing the
    // grid moves every static, which gridEpoch_ counts.
    std::vector<std::uint32_t> bucketVersions_;
    std::uint64_t filings_ = 0;  // over all buckets
    std::uint32_t gridEpoch_ = 1;
    // What a body found in the grid around it, kept while its box stays
    // inside `reach` (its box then, kNearMargin wider every way), the grid
    // has not grown, and nothing was filed in or taken out of the buckets
    // `reach` covers: the statics filed there whose boxes meet `reach`. Any
    // static that can meet the box is among them, so a body that moves a
    // little each step tests these few instead of walking the buckets.
    static constexpr float kNearMargin = 0.5f;
    struct NearStatics {
        static constexpr int kBuckets = 4;
        static constexpr int kEntries = 6;
        static constexpr int kTooMany = -1;  // `count`: more than kEntries, or `reach` over more than kBuckets cells
        static constexpr std::size_t kLargeBits = 32;  // large volumes `insideLarge` can tell of
        Aabb reach;
        std::uint32_t gridEpoch = 0;  // gridEpoch_ when gathered; 0: nothing kept
        std::uint64_t filings = 0;    // filings_ when the buckets were last found as they were
        int bucketCount = 0;
        std::uint32_t bucket[kBuckets] = {};
        std::uint32_t version[kBuckets] = {};
        int count = 0;
        Filed entries[kEntries] = {};
        // Bit k: the step's large volume k (large_) contains `reach`, and so
        // the box while it stays inside it; as the large volumes stood at
        // largeEpoch (0: not worked out for this `reach`).
        std::uint32_t insideLarge = 0;
        std::uint32_t largeEpoch = 0;
        // For a body that was a trigger or not (`largeTrigger`), as the large
        // volumes stood at largeEpoch: bit k, volume k counts for it (one of
        // the two is a trigger); `touchesAll`, every one that counts is in
        // insideLarge, so each is touched without a closer look.
        std::uint32_t largeTouches = 0;
        std::uint32_t largeTouchCount = 0;  // its bits (a popcount is a call without -mpopcnt)
        bool largeTrigger = false;
        bool touchesAll = false;
        // After the body touched every volume of largeTouches, the step in
        // which it may hold those pairs instead (ContactSet::markFor), while
        // holdEpoch_ is `holdEpoch` and its trigger flag `largeTrigger` (0:
        // none; a new reach clears it); `heldStep`, the last step it held them.
        std::uint32_t holdFrom = 0;
        std::uint32_t holdEpoch = 0;
        std::uint32_t heldStep = 0;
    };
    std::vector<NearStatics> near_;  // by proxy slot; only bodies use theirs
    ContactSet contacts_;
    std::vector<Event> events_, exits_, enters_;
    std::uint32_t bodyEpoch_ = 1;
    std::uint64_t watchedWritesSeen_ = 0;  // the world's count of watched pose writes at the last step
    std::uint64_t quietTogglesSeen_ = 0;   // and its count of enables and disables that ran no hooks
    std::uint32_t bodyEpochWalked_ = 0;    // bodyEpoch_ when every proxy was last looked at
    std::function<std::optional<ScreenRay>(glm::vec2)> screenRay_;
};

// The engine's physics as this implementation (null if another one is in use).
TriggerPhysics* triggerPhysics(EngineServices& engine);

}  // namespace tb
