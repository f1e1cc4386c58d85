#include "platform/physics/trigger_physics.h"

#include "platform/core/engine_services.h"
#include "platform/core/exact_simd.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tb {

TriggerPhysics::TriggerPhysics(EngineServices& engine) : Physics(engine) {
    proxies_.reserve(512);
    poses_.reserve(512);
    near_.reserve(512);
    holds_.reserve(512);
    awake_.reserve(512);
    bodyOrder_.reserve(128);
    events_.reserve(256);
    exits_.reserve(256);
    enters_.reserve(256);
}

TriggerPhysics::~TriggerPhysics() {
    for (Proxy& p : proxies_)
        if (p.collider) p.collider->physicsSlot_ = -1;
}

std::unique_ptr<Physics> makePhysics(EngineServices& engine) { return std::make_unique<TriggerPhysics>(engine); }

void TriggerPhysics::add(Collider& c) {
    if (c.physicsSlot_ >= 0) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        poses_.emplace_back();
        near_.emplace_back();
        holds_.emplace_back();
    }
    const bool listed = proxies_[slot].awake;  // a freed slot may still be in awake_
    proxies_[slot] = Proxy{};
    poses_[slot] = PoseCache{};
    near_[slot].gridEpoch = 0;
    holds_[slot] = SwimAreaHolds::BodyHolds{};
    proxies_[slot].awake = listed;
    proxies_[slot].collider = &c;
    proxies_[slot].object = &c.gameObject();
    c.physicsSlot_ = static_cast<int>(slot);
    wakeSlot(slot);
}

void TriggerPhysics::wake(const Collider& c) {
    if (c.physicsSlot_ >= 0) wakeSlot(static_cast<std::uint32_t>(c.physicsSlot_));
}

void TriggerPhysics::wakeSlot(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (p.awake) return;
    p.awake = true;
    awake_.push_back(slot);
}

void TriggerPhysics::wakeAll() {
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
        if (proxies_[slot].collider) wakeSlot(slot);
}

// Contacts of a collider that goes away end without an exit event.
void TriggerPhysics::remove(Collider& c) {
    if (c.physicsSlot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(c.physicsSlot_);
    c.physicsSlot_ = -1;
    if (proxies_[slot].inGrid) fileInGrid(slot, false);
    poses_[slot].watch(engine_.world(), false);
    const bool listed = proxies_[slot].awake;  // the next step drops it from awake_
    proxies_[slot] = Proxy{};
    proxies_[slot].awake = listed;
    auto involves = [slot](std::uint64_t k) {
        return static_cast<std::uint32_t>(k >> 32) == slot || static_cast<std::uint32_t>(k) == slot;
    };
    contacts_.dropIf(involves);
    areas_.contactsChanged();
    bodyOrder_.erase(std::remove(bodyOrder_.begin(), bodyOrder_.end(), slot), bodyOrder_.end());
    for (Event& e : events_)
        if (e.a == slot || e.b == slot) e.a = e.b = slot;  // marks it void: a == b never is a real pair
    freeSlots_.push_back(slot);
}

int TriggerPhysics::slotOf(const Collider& c) const { return c.physicsSlot_; }

// Whether updateGrid would leave the proxy as it is: most do, every step.
inline bool TriggerPhysics::settled(const Proxy& p) {
    if (!p.collider || !p.live) return !p.inGrid && !p.placed;
    if (p.body) return p.inBodyOrder && !p.inGrid && !p.placed;
    return p.placed && !p.moved && p.inGrid;  // a filed static is never large
}

void TriggerPhysics::step() {
    areas_.beginStep();
    // A watched object moved since the last step: no static is known to be
    // still (a hidden one's parent may have moved while it was away).
    // Bodies coming or going, or a collider enabled while hooks waited, may
    // change any proxy: each is looked at once.
    const World& world = engine_.world();
    const std::uint64_t watchedWrites = world.watchedPoseWrites();
    const bool watchedMoved = watchedWrites != watchedWritesSeen_;
    watchedWritesSeen_ = watchedWrites;
    if (watchedMoved || bodyEpoch_ != bodyEpochWalked_ || world.quietToggles() != quietTogglesSeen_) {
        wakeAll();
        bodyEpochWalked_ = bodyEpoch_;
        quietTogglesSeen_ = world.quietToggles();
    }
    // One pass: a proxy's grid filing depends only on its own fresh state.
    // The awake list is compacted as it goes; a proxy woken meanwhile joins
    // its end and is looked at in this pass too.
    std::size_t kept = 0;
    widestBody_ = 0.0;
    if (watchedMoved)
        for (const std::uint32_t slot : awake_) proxies_[slot].still = false;
    for (std::size_t i = 0; i < awake_.size(); ++i) {
        const std::uint32_t slot = awake_[i];
        Proxy& p = proxies_[slot];
        const bool settledNow = visit(slot);
        bool keep;
        if (!p.collider) {
            keep = false;
        } else if (p.live && p.body) {  // a live body is looked at every step, and joins the sweep
            widestBody_ = std::max(widestBody_, static_cast<double>(p.box.max.x) - static_cast<double>(p.box.min.x));
            keep = true;
        } else {  // a settled static sleeps once hidden, or still and filed
            keep = !(settledNow && (!p.live || (p.still && !p.large)));
            if (p.inBodyOrder) bodyOrderStale_ = true;  // a body hidden, or one no longer
        }
        if (keep)
            awake_[kept++] = slot;
        else
            p.awake = false;
    }
    awake_.resize(kept);
    areas_.noteChanges();
    findOverlaps();
    diffContacts();
    deliver();
}

// A live static that is still keeps its shape; the rest are brought up to
// date, and filed in the grid as they now stand. Returns whether the proxy
// is now settled.
inline bool TriggerPhysics::visit(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (p.collider) {
        p.live = p.collider->enabled() && p.object->activeInHierarchy();
        if (p.live) {
            if (p.still && p.epochSeen == bodyEpoch_ && p.collider->shapeVersion() == poses_[slot].shapeVersion)
                p.moved = false;
            else if (!p.body || !moveBody(p, poses_[slot]))
                refresh(slot);
        }
    }
    if (settled(p)) return true;
    updateGrid(slot);
    return settled(p);
}

void TriggerPhysics::refresh(std::uint32_t slot) {
    recompute(slot);
    PoseCache& cache = poses_[slot];
    cache.fastMove = cache.canMoveFast();
}

void TriggerPhysics::recompute(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    PoseCache& cache = poses_[slot];
    Collider& c = *p.collider;
    GameObject& o = *p.object;
    World& world = engine_.world();
    const PoseCache::Check check = cache.check(world, o);
    if (p.epochSeen != bodyEpoch_ || !check.sameChain) {
        p.body = c.attachedRigidbody();
        p.epochSeen = bodyEpoch_;
    }
    p.trigger = c.isTrigger();
    const bool sameParams = cache.shapeKnown && c.shapeVersion() == cache.shapeVersion;
    // Statics watch their chain, so that the steps after this one can pass
    // over them; bodies move nearly every step and are looked at anyway.
    const bool watch = !p.body && cache.depth > 0;
    if (cache.watching != watch) cache.watch(world, watch);
    p.still = watch;
    p.moved = !(check.samePose && sameParams);
    if (!p.moved) return;
    // The usual move of a body: under a parent at rest at the origin, only
    // its own position changed, so its shape's frame holds and is placed
    // again where the object now stands. The result is what the whole
    // composition gives: the pose is the local transform there, and every
    // field of the shape but its ends came from the same frame at the last
    // placing.
    if (sameParams && cache.frameHolds(o)) {
        placeAt(p, cache.frame, o.localPosition());
        return;
    }
    cache.shapeKnown = true;
    cache.shapeVersion = c.shapeVersion();
    const WorldPose pose = cache.composedPose(o);
    p.shape = cache.frameFor(c, pose).placed(pose.position);
    p.box = p.shape.bounds();
    p.alignedBox = p.shape.kind == WorldShape::Kind::Box && p.shape.axes[0] == glm::vec3(1, 0, 0) &&
                   p.shape.axes[1] == glm::vec3(0, 1, 0) && p.shape.axes[2] == glm::vec3(0, 0, 1);
}

// A body's step as refresh() would take it when nothing but its own
// position may have moved (PoseCache::ownMove); anything else goes the
// whole way, with the cache as it was.
inline bool TriggerPhysics::moveBody(Proxy& p, PoseCache& cache) {
    if (!cache.fastMove || p.epochSeen != bodyEpoch_ || p.collider->shapeVersion() != cache.shapeVersion) return false;
    const PoseCache::OwnMove move = cache.ownMove();
    if (move == PoseCache::OwnMove::Other) return false;
    p.still = false;
    p.moved = move == PoseCache::OwnMove::Moved;
    if (p.moved) placeAt(p, cache.frame, cache.chain[0].position);
    return true;
}

// The frame placed at a position, as ShapeFrame::placed and
// WorldShape::bounds work it out, into a shape that came from that frame.
// With SSE2 the three axes go at once through the same operations, so the
// bits are the same: glm::min(a, b) is (b < a ? b : a), which is
// _mm_min_ps(b, a), and glm::max(a, b) is (a < b ? b : a), _mm_max_ps(b, a).
inline void TriggerPhysics::placeAt(Proxy& p, const ShapeFrame& frame, const glm::vec3& local) {
#if defined(__SSE2__)
    if (p.shape.kind != WorldShape::Kind::Box) {
        const __m128 mid = _mm_add_ps(simd::load3(local), simd::load3(frame.offset));
        const __m128 r = _mm_set1_ps(p.shape.radius);
        if (p.shape.kind == WorldShape::Kind::Capsule) {
            const __m128 half = simd::load3(frame.halfAxis);
            const __m128 a = _mm_sub_ps(mid, half), b = _mm_add_ps(mid, half);
            simd::store3(p.shape.a, a);
            simd::store3(p.shape.b, b);
            simd::store3(p.box.min, _mm_sub_ps(_mm_min_ps(b, a), r));
            simd::store3(p.box.max, _mm_add_ps(_mm_max_ps(b, a), r));
        } else {
            simd::store3(p.shape.a, mid);
            simd::store3(p.shape.b, mid);
            simd::store3(p.box.min, _mm_sub_ps(mid, r));
            simd::store3(p.box.max, _mm_add_ps(mid, r));
        }
        return;
    }
#endif
    const glm::vec3 mid = local + frame.offset;
    // The bounds as WorldShape::bounds() works them out, without its call.
    const glm::vec3 r(p.shape.radius);
    switch (p.shape.kind) {
        case WorldShape::Kind::Capsule:
            p.shape.a = mid - frame.halfAxis;
            p.shape.b = mid + frame.halfAxis;
            p.box = {glm::min(p.shape.a, p.shape.b) - r, glm::max(p.shape.a, p.shape.b) + r};
            break;
        case WorldShape::Kind::Sphere:
            p.shape.a = p.shape.b = mid;
            p.box = {mid - r, mid + r};
            break;
        case WorldShape::Kind::Box:
            p.shape.a = mid;
            p.box = p.shape.bounds();
            break;
    }
}

void TriggerPhysics::fileInGrid(std::uint32_t slot, bool add) {
    Proxy& p = proxies_[slot];
    if (add)
        grid_.file(slot, p.box, p.cells);
    else
        grid_.unfile(slot, p.cells);
    p.inGrid = add;
}

// The grid holds the live statics that are not large, each in the cells its
// box covers; only one that moved, appeared or stopped being a body is filed
// anew. A static that would fill more than kMaxCells cells is large: it stays
// out and is met directly.
void TriggerPhysics::updateGrid(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (!p.collider || !p.live || p.body) {
        if (p.inGrid) fileInGrid(slot, false);
        p.placed = false;
        if (p.collider && p.live && !p.inBodyOrder) {  // a new body: it joins the sweep
            p.inBodyOrder = true;
            bodyOrder_.push_back(slot);
        }
        return;
    }
    if (p.moved || !p.placed) {
        int range[4];
        StaticGrid::cellRange(p.box, range);
        p.large = StaticGrid::cellCount(range) > StaticGrid::kMaxCells;
        p.placed = true;
        if (p.inGrid) fileInGrid(slot, false);  // its box changed: the copies in the buckets too
        std::copy(range, range + 4, p.cells);
    }
    if (p.large)
        areas_.add({p.box, slot, p.trigger, p.alignedBox});
    else if (!p.inGrid)
        fileInGrid(slot, true);
}

// Drops what stopped being a live body (the walk saw one), then an insertion
// sort: the order of the last step is nearly right, so this is close to one
// pass.
void TriggerPhysics::updateBodyOrder() {
    if (bodyOrderStale_)
        bodyOrder_.erase(std::remove_if(bodyOrder_.begin(), bodyOrder_.end(),
                                        [this](std::uint32_t s) {
                                            Proxy& p = proxies_[s];
                                            const bool keep = p.collider && p.live && p.body;
                                            if (!keep) p.inBodyOrder = false;
                                            return !keep;
                                        }),
                         bodyOrder_.end());
    bodyOrderStale_ = false;
    if (bodyOrder_.empty()) return;
    // The start of the body just before, as the sort so far left it (after a
    // shift, still the one that moved up there): most bodies stay behind it.
    float before = proxies_[bodyOrder_[0]].box.min.x;
    for (std::size_t i = 1; i < bodyOrder_.size(); ++i) {
        const std::uint32_t slot = bodyOrder_[i];
        const float x = proxies_[slot].box.min.x;
        if (!(before > x)) {
            before = x;
            continue;
        }
        std::size_t j = i;
        while (j > 0 && proxies_[bodyOrder_[j - 1]].box.min.x > x) {
            bodyOrder_[j] = bodyOrder_[j - 1];
            --j;
        }
        bodyOrder_[j] = slot;
    }
}

void TriggerPhysics::test(std::uint32_t a, std::uint32_t b) {
    const Proxy& p = proxies_[a];
    const Proxy& q = proxies_[b];
    if (!(p.trigger || q.trigger) || p.body == q.body) return;  // parts of one body never touch
    if (!p.box.overlaps(q.box)) return;
    // Inside a swim area along the world axes: no need to look closer.
    const bool inside = (q.alignedBox && q.box.contains(p.box)) || (p.alignedBox && p.box.contains(q.box));
    if (!inside && !shapesOverlap(p.shape, q.shape)) return;
    touch(a, b);
}

// The statics a body may meet, from what it gathered around it while that
// holds; a body for which too many are near walks the grid itself. A new
// reach forgets what the body knew of the large volumes, which was worked
// out for the old one.
inline void TriggerPhysics::meetStatics(std::uint32_t body) {
    const Aabb& box = proxies_[body].box;
    StaticGrid::NearStatics& near = near_[body];
    if (!grid_.nearHolds(near, box)) {
        grid_.gatherNear(near, box);
        holds_[body].forget();
    }
    if (near.count == StaticGrid::NearStatics::kTooMany) return walkGrid(body);
    for (int k = 0; k < near.count; ++k)
        if (box.overlaps(near.entries[k].box)) test(body, near.entries[k].slot);
}

void TriggerPhysics::walkGrid(std::uint32_t body) {
    if (grid_.walk(proxies_[body].box, [this, body](std::uint32_t s) { test(body, s); })) return;
    for (std::uint32_t s = 0; s < proxies_.size(); ++s)  // a huge body: every filed static
        if (proxies_[s].inGrid) test(body, s);
}

// Right after meetStatics: the reach it checked is the one the body's bits
// about the large volumes were worked out for.
inline void TriggerPhysics::meetLarge(std::uint32_t body) {
    const Proxy& p = proxies_[body];
    areas_.meet(
        holds_[body], near_[body].reach, p.box, p.trigger, contacts_.step(),
        [this, body](std::uint32_t volume) { touch(body, volume); },
        [this, body](std::uint32_t volume) { touchHeld(body, volume); },
        [this, body](std::uint32_t volume) { test(body, volume); });
}

void TriggerPhysics::findOverlaps() {
    contacts_.beginStep();
    areas_.beginPairs();
    enters_.clear();
    updateBodyOrder();
    meetTriggerBodies();
    for (const std::uint32_t body : bodyOrder_) {
        meetStatics(body);
        meetLarge(body);
    }
}

// A pair of bodies counts only with a trigger in it, so the sweep starts
// from the trigger bodies alone: forward over the bodies that begin within
// its reach along x, back over the solid ones that begin at most the widest
// body's width before it (a trigger before it found it going forward).
void TriggerPhysics::meetTriggerBodies() {
    const std::size_t n = bodyOrder_.size();
    const double widest = widestBody_;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t a = bodyOrder_[i];
        const Proxy& p = proxies_[a];
        if (!p.trigger) continue;
        const float maxX = p.box.max.x;
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::uint32_t b = bodyOrder_[j];
            if (proxies_[b].box.min.x > maxX) break;
            test(a, b);
        }
        const auto minX = static_cast<double>(p.box.min.x);
        for (std::size_t j = i; j-- > 0;) {
            const std::uint32_t b = bodyOrder_[j];
            const Proxy& q = proxies_[b];
            if (static_cast<double>(q.box.min.x) + widest < minX) break;
            if (!q.trigger && q.box.max.x >= p.box.min.x) test(b, a);
        }
    }
}

void TriggerPhysics::entered(std::uint32_t a, std::uint32_t b) {
    enters_.push_back({std::min(a, b), std::max(a, b), true});
}

// Exits go first, so that a volume left and another entered in one step
// reach a script in the order it would see them over two steps; each kind in
// order of pair key, so that the order never depends on how pairs were met.
void TriggerPhysics::diffContacts() {
    exits_.clear();
    const std::uint32_t step = contacts_.step();
    auto held = [this, step](std::uint32_t holder) { return holds_[holder - 1].held(step); };
    // Most steps end no contact: every pair was marked or held, and the walk
    // over them would find nothing.
    if (contacts_.allKept(areas_.heldPairs())) {
        assert(contacts_.countUnkept(held) == 0);
    } else {
        contacts_.dropUnmarked(
            [this](std::uint64_t k) {
                const auto a = static_cast<std::uint32_t>(k >> 32), b = static_cast<std::uint32_t>(k);
                if (proxies_[a].live && proxies_[b].live) exits_.push_back({a, b, false});
            },
            held);
    }
    auto byKey = [](const Event& x, const Event& y) { return key(x.a, x.b) < key(y.a, y.b); };
    std::sort(exits_.begin(), exits_.end(), byKey);
    std::sort(enters_.begin(), enters_.end(), byKey);
    events_.clear();
    events_.insert(events_.end(), exits_.begin(), exits_.end());
    events_.insert(events_.end(), enters_.begin(), enters_.end());
}

void TriggerPhysics::deliver() {
    deliverEvents(events_);
    events_.clear();
}

// By index: a collider removed meanwhile voids its entries in place.
void TriggerPhysics::deliverEvents(const std::vector<Event>& events) {
    for (std::size_t k = 0; k < events.size(); ++k) {
        const Event e = events[k];
        if (e.a == e.b) continue;
        Collider* a = proxies_[e.a].collider;
        Collider* b = proxies_[e.b].collider;
        if (!a || !b) continue;
        notify(*a, *b, e.enter);
        if (proxies_[e.a].collider == a && proxies_[e.b].collider == b) notify(*b, *a, e.enter);
    }
}

// Shapes are taken fresh rather than from the proxies, which keep what the
// last step saw and which the next step compares against.
bool TriggerPhysics::pairCounts(const Collider& a, const Collider& b) const {
    if (!(a.isTrigger() || b.isTrigger())) return false;
    if (!a.enabled() || !b.enabled() || !a.gameObject().activeInHierarchy() || !b.gameObject().activeInHierarchy())
        return false;
    if (a.attachedRigidbody() == b.attachedRigidbody()) return false;  // both static, or one body
    return shapesOverlap(a.worldShape(), b.worldShape());
}

void TriggerPhysics::syncContactsOf(Collider& c) {
    const int own = slotOf(c);
    if (own < 0) return;
    const auto slot = static_cast<std::uint32_t>(own);
    std::vector<Event> exits, enters;
    for (std::uint32_t other = 0; other < proxies_.size(); ++other) {
        const Collider* q = proxies_[other].collider;
        if (!q || other == slot) continue;
        const std::uint64_t k = key(slot, other);
        const bool was = contacts_.contains(k), now = pairCounts(c, *q);
        if (was == now) continue;
        areas_.contactsChanged();
        const Event e{std::min(slot, other), std::max(slot, other), now};
        if (now) {
            contacts_.mark(k);
            enters.push_back(e);
        } else {
            contacts_.dropIf([k](std::uint64_t x) { return x == k; });
            exits.push_back(e);
        }
    }
    exits.insert(exits.end(), enters.begin(), enters.end());
    deliverEvents(exits);
}

void TriggerPhysics::notify(Collider& self, Collider& other, bool enter) {
    World& world = engine_.world();
    GameObject* o = world.object(self.object().id());
    if (!o) return;
    const unsigned bit = enter ? HookTriggerEnter : HookTriggerExit;
    const auto& ids = o->componentIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Component* c = world.component(ids[i]);
        if (!c || !(c->classInfo().hooks & bit) || !c->isActiveAndEnabled()) continue;
        if (enter)
            world.guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
        else
            world.guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(other); });
    }
}

bool TriggerPhysics::touching(const Collider& a, const Collider& b) const {
    const int sa = slotOf(a), sb = slotOf(b);
    if (sa < 0 || sb < 0) return false;
    return contacts_.contains(key(static_cast<std::uint32_t>(sa), static_cast<std::uint32_t>(sb)));
}

std::optional<RaycastHit> TriggerPhysics::raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    for (const Proxy& p : proxies_) {
        if (!p.collider || !p.collider->isActiveAndEnabled()) continue;
        const std::optional<float> t = rayDistance(ray, p.collider->worldShape());
        if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
        best = RaycastHit{p.collider, ray.origin + ray.direction * *t, *t};
    }
    return best;
}

}  // namespace tb
