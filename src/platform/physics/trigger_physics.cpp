#include "platform/physics/trigger_physics.h"

#include "platform/core/engine_services.h"
#include "platform/core/exact_simd.h"
#include "platform/core/world.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tb {

TriggerPhysics::TriggerPhysics(EngineServices& engine) : Physics(engine) {
    proxies_.reserve(512);
    poses_.reserve(512);
    near_.reserve(512);
    awake_.reserve(512);
    bodyOrder_.reserve(128);
    large_.reserve(16);
    lastLarge_.reserve(16);
    grid_.resize(kBuckets);
    bucketVersions_.resize(kBuckets);
    events_.reserve(256);
    exits_.reserve(256);
    enters_.reserve(256);
}

TriggerPhysics::~TriggerPhysics() {
    for (Proxy& p : proxies_)
        if (p.collider) p.collider->physicsSlot_ = -1;
}

TriggerPhysics* triggerPhysics(EngineServices& engine) { return dynamic_cast<TriggerPhysics*>(&engine.physics()); }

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
    }
    const bool listed = proxies_[slot].awake;  // a freed slot may still be in awake_
    proxies_[slot] = Proxy{};
    poses_[slot] = PoseCache{};
    near_[slot].gridEpoch = 0;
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
    watchChain(poses_[slot], false);
    const bool listed = proxies_[slot].awake;  // the next step drops it from awake_
    proxies_[slot] = Proxy{};
    proxies_[slot].awake = listed;
    auto involves = [slot](std::uint64_t k) {
        return static_cast<std::uint32_t>(k >> 32) == slot || static_cast<std::uint32_t>(k) == slot;
    };
    contacts_.dropIf(involves);
    ++holdEpoch_;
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
    large_.clear();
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
    noteLargeChanges();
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

namespace {
std::uint64_t bits8(const void* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
std::uint32_t bits4(const void* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
// Bitwise, not by value: the same bits give the same world shape, and a
// NaN that stays put counts as unchanged.
bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    return ((bits8(&a) ^ bits8(&b)) | (bits4(&a.z) ^ bits4(&b.z))) == 0;
}
bool sameHandle(const ObjectId& a, const ObjectId& b) {
    static_assert(sizeof(ObjectId) == 8);
    return bits8(&a) == bits8(&b);  // one compare for index and generation
}
bool sameBits(const glm::quat& a, const glm::quat& b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    return ((bits8(pa) ^ bits8(pb)) | (bits8(pa + 8) ^ bits8(pb + 8))) == 0;
}
}  // namespace

void TriggerPhysics::refresh(std::uint32_t slot) {
    recompute(slot);
    PoseCache& cache = poses_[slot];
    cache.fastMove = canMoveFast(cache);
}

inline bool TriggerPhysics::canMoveFast(const PoseCache& cache) {
    return cache.depth > 0 && !cache.watching && cache.shapeKnown &&
           frameFrom(cache, cache.chain[0].rotation, cache.chain[0].scale);
}

void TriggerPhysics::recompute(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    PoseCache& cache = poses_[slot];
    Collider& c = *p.collider;
    GameObject& o = *p.object;
    const PoseCheck check = checkPose(cache, o);
    if (p.epochSeen != bodyEpoch_ || !check.sameChain) {
        p.body = c.attachedRigidbody();
        p.epochSeen = bodyEpoch_;
    }
    p.trigger = c.isTrigger();
    const bool sameParams = cache.shapeKnown && c.shapeVersion() == cache.shapeVersion;
    // Statics watch their chain, so that the steps after this one can pass
    // over them; bodies move nearly every step and are looked at anyway.
    const bool watch = !p.body && cache.depth > 0;
    if (cache.watching != watch) watchChain(cache, watch);
    p.still = watch;
    p.moved = !(check.samePose && sameParams);
    if (!p.moved) return;
    if (sameParams && placeAgain(p, cache, o)) return;
    cache.shapeKnown = true;
    cache.shapeVersion = c.shapeVersion();
    const WorldPose pose = cachedWorldPose(cache, o);
    if (!sameParams || !cache.frameKnown || !sameBits(pose.rotation, cache.frameRotation) ||
        !sameBits(pose.scale, cache.frameScale)) {
        cache.frame = c.shapeFrame(pose.rotation, pose.scale);
        cache.frameRotation = pose.rotation;
        cache.frameScale = pose.scale;
        cache.frameKnown = true;
    }
    p.shape = cache.frame.placed(pose.position);
    p.box = p.shape.bounds();
    p.alignedBox = p.shape.kind == WorldShape::Kind::Box && p.shape.axes[0] == glm::vec3(1, 0, 0) &&
                   p.shape.axes[1] == glm::vec3(0, 1, 0) && p.shape.axes[2] == glm::vec3(0, 0, 1);
}

// The usual move of a body: under a parent at rest at the origin, only its
// own position changed, so its shape's frame holds and is placed again where
// the object now stands. The result is what the whole composition gives:
// the pose is the local transform there, and every field of the shape but
// its ends came from the same frame at the last placing.
inline bool TriggerPhysics::placeAgain(Proxy& p, const PoseCache& cache, const GameObject& o) {
    if (!frameHolds(cache, o)) return false;
    placeAt(p, cache.frame, o.localPosition());
    return true;
}

// Whether the cached shape frame came from this rotation and scale under a
// parent at rest at the identity: then the world pose is the local one.
inline bool TriggerPhysics::frameFrom(const PoseCache& cache, const glm::quat& rotation, const glm::vec3& scale) {
    return cache.frameKnown && cache.aboveKnown && cache.aboveIdentity && sameBits(rotation, cache.frameRotation) &&
           sameBits(scale, cache.frameScale);
}

// Whether the object's world pose is its local transform (under a parent at
// rest at the identity, at a finite position) with the rotation and scale
// the cached shape frame came from.
inline bool TriggerPhysics::frameHolds(const PoseCache& cache, const GameObject& o) {
    const glm::vec3& local = o.localPosition();
    return std::isfinite(local.x + local.y + local.z) && frameFrom(cache, o.localRotation(), o.localScale());
}

// A body's step as refresh() would take it when nothing but its own
// position may have moved: its ancestors untouched, its rotation and scale
// those its frame came from, and nothing else about it changed. Anything
// else goes the whole way, with the cache as it was.
inline bool TriggerPhysics::moveBody(Proxy& p, PoseCache& cache) {
    if (!cache.fastMove || p.epochSeen != bodyEpoch_ || p.collider->shapeVersion() != cache.shapeVersion) return false;
    for (int d = 1; d < cache.depth; ++d) {
        const PoseCache::Link& link = cache.chain[d];
        if (!sameHandle(link.object->parentId(), link.parent) || link.object->poseVersion() != link.version)
            return false;
    }
    PoseCache::Link& own = cache.chain[0];
    const GameObject& o = *own.object;
    if (!sameHandle(o.parentId(), own.parent)) return false;
    p.still = false;
    if (o.poseVersion() == own.version) {
        p.moved = false;
        return true;
    }
    // The frame came from the rotation and scale the chain holds (fastMove).
    const glm::vec3& local = o.localPosition();
    if (!sameBits(o.localRotation(), own.rotation) || !sameBits(o.localScale(), own.scale) ||
        !std::isfinite(local.x + local.y + local.z))
        return false;
    own.version = o.poseVersion();
    p.moved = !sameBits(local, own.position);
    if (!p.moved) return true;
    own.position = local;
    placeAt(p, cache.frame, local);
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

// Compares the chain of local transforms with the one the shape came from,
// and records the new one where it differs. Most colliders (waypoints, the
// swim area) never move, so this saves recomputing their shapes each step.
TriggerPhysics::PoseCheck TriggerPhysics::checkPose(PoseCache& cache, const GameObject& object) {
    const int depth = cache.depth;
    if (depth > 0) {
        bool same = true;
        int d = 0;
        for (; d < depth; ++d) {
            PoseCache::Link& link = cache.chain[d];
            const GameObject& o = *link.object;
            if (!sameHandle(o.parentId(), link.parent)) break;  // the ancestry changed
            if (o.poseVersion() == link.version) continue;      // untouched since: most links, most steps
            link.version = o.poseVersion();
            if (sameBits(o.localPosition(), link.position) && sameBits(o.localRotation(), link.rotation) &&
                sameBits(o.localScale(), link.scale))
                continue;
            same = false;
            if (d > 0) cache.aboveKnown = false;
            link.position = o.localPosition();
            link.rotation = o.localRotation();
            link.scale = o.localScale();
        }
        if (d == depth) return {same, true};
    }
    cache.aboveKnown = false;
    watchChain(cache, false);  // the chain is taken again; refresh watches the new one
    int d = 0;
    for (const GameObject* o = &object; o; o = o->parent(), ++d) {
        if (d == PoseCache::kChain) {
            cache.depth = -1;  // too deep to remember: computed every step
            return {false, false};
        }
        PoseCache::Link& link = cache.chain[d];
        link.object = o;
        link.id = o->id();
        link.parent = o->parentId();
        link.version = o->poseVersion();
        link.position = o->localPosition();
        link.rotation = o->localRotation();
        link.scale = o->localScale();
    }
    cache.depth = d;
    return {false, false};
}

// Through the handles: an ancestor of a chain that changed may be gone.
void TriggerPhysics::watchChain(PoseCache& cache, bool watch) {
    if (cache.watching == watch) return;
    cache.watching = watch;
    World& world = engine_.world();
    for (int d = 0; d < cache.depth; ++d)
        if (GameObject* o = world.object(cache.chain[d].id)) watch ? o->watchPose() : o->unwatchPose();
}

// The same composition as worldPose(), over the chain just checked, from
// the parent's pose when that still holds.
WorldPose TriggerPhysics::cachedWorldPose(PoseCache& cache, const GameObject& object) {
    if (cache.depth <= 0) return worldPose(object);
    if (!cache.aboveKnown) {
        WorldPose above;
        for (int d = cache.depth - 1; d >= 1; --d) above.descend(*cache.chain[d].object);
        cache.above = above;
        cache.aboveKnown = true;
        const WorldPose identity;
        cache.aboveIdentity = sameBits(above.position, identity.position) &&
                              sameBits(above.rotation, identity.rotation) && sameBits(above.scale, identity.scale);
    }
    // Under the identity the composition gives the local transform back (up
    // to the sign of a zero, which no shape test tells apart); a position at
    // infinity turns to NaN through it, and so is composed as before.
    const glm::vec3& local = object.localPosition();
    if (cache.aboveIdentity && std::isfinite(local.x + local.y + local.z))
        return {local, object.localRotation(), object.localScale()};
    WorldPose pose = cache.above;
    pose.descend(object);
    return pose;
}

namespace {
// The cell along one axis that holds v (floor of v / kCell, clamped).
// Clamped to a million cells either way; a shape at infinity has a NaN box
// (inf - inf), which no int holds: it fails both compares and goes low.
inline int gridCell(float v, float cellsPerUnit) {
    const float scaled = v * cellsPerUnit;
    if (scaled >= -1.0e6f && scaled <= 1.0e6f) {
        const int i = static_cast<int>(scaled);
        return scaled < static_cast<float>(i) ? i - 1 : i;  // floor, without a library call
    }
    return scaled > 0.0f ? 1000000 : -1000000;
}
}  // namespace

// Inline: every body asks each step.
// The four at once where SSE2 is at hand (x86-64 always): the same
// truncation, conversion back and compare as gridCell, lane by lane.
inline void TriggerPhysics::cellRange(const Aabb& box, int out[4]) const {
    constexpr float perUnit = 1.0f / kCell;
#if defined(__SSE2__)
    const __m128 scaled = _mm_mul_ps(_mm_setr_ps(box.min.x, box.min.z, box.max.x, box.max.z), _mm_set1_ps(perUnit));
    const __m128 inRange =
        _mm_and_ps(_mm_cmpge_ps(scaled, _mm_set1_ps(-1.0e6f)), _mm_cmple_ps(scaled, _mm_set1_ps(1.0e6f)));
    if (_mm_movemask_ps(inRange) == 0xF) {
        const __m128i truncated = _mm_cvttps_epi32(scaled);
        const __m128 below = _mm_cmplt_ps(scaled, _mm_cvtepi32_ps(truncated));  // all ones: -1
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(truncated, _mm_castps_si128(below)));
        return;
    }
#endif
    out[0] = gridCell(box.min.x, perUnit);
    out[1] = gridCell(box.min.z, perUnit);
    out[2] = gridCell(box.max.x, perUnit);
    out[3] = gridCell(box.max.z, perUnit);
}

namespace {
// The cells a range from cellRange covers (wide enough for any range).
std::int64_t cellCount(const int range[4]) {
    return std::int64_t(range[2] - range[0] + 1) * std::int64_t(range[3] - range[1] + 1);
}
std::uint32_t bucketOf(int x, int z, std::uint32_t buckets) {
    const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return h & (buckets - 1);
}
}  // namespace

void TriggerPhysics::fileInGrid(std::uint32_t slot, bool add) {
    Proxy& p = proxies_[slot];
    for (int x = p.cells[0]; x <= p.cells[2]; ++x)
        for (int z = p.cells[1]; z <= p.cells[3]; ++z) {
            const std::uint32_t b = bucketOf(x, z, static_cast<std::uint32_t>(grid_.size()));
            std::vector<Filed>& bucket = grid_[b];
            ++bucketVersions_[b];
            ++filings_;
            if (add) {
                bucket.push_back({p.box, slot});
                ++filedCells_;
            } else if (auto it = std::find_if(bucket.begin(), bucket.end(),
                                              [slot](const Filed& f) { return f.slot == slot; });
                       it != bucket.end()) {
                *it = bucket.back();
                bucket.pop_back();
                --filedCells_;
            }
        }
    p.inGrid = add;
    if (filedCells_ > grid_.size()) growGrid();
}

// Twice the buckets, every filed static filed again: the buckets a body
// looks through stay short however many statics a scene holds.
void TriggerPhysics::growGrid() {
    for (std::vector<Filed>& bucket : grid_) bucket.clear();
    grid_.resize(grid_.size() * 2);
    bucketVersions_.resize(grid_.size());
    ++gridEpoch_;
    filedCells_ = 0;
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
        if (proxies_[slot].inGrid) fileInGrid(slot, true);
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
        cellRange(p.box, range);
        const std::int64_t cells = cellCount(range);
        p.large = cells > kMaxCells;
        p.placed = true;
        if (p.inGrid) fileInGrid(slot, false);  // its box changed: the copies in the buckets too
        std::copy(range, range + 4, p.cells);
    }
    if (p.large)
        large_.push_back({p.box, slot, p.trigger, p.alignedBox});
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
// holds; a body for which too many are near walks the grid itself.
inline void TriggerPhysics::meetStatics(std::uint32_t body) {
    const Aabb& box = proxies_[body].box;
    NearStatics& near = near_[body];
    if (!nearHolds(near, box)) gatherNear(near, box);
    if (near.count == NearStatics::kTooMany) return walkGrid(body);
    for (int k = 0; k < near.count; ++k)
        if (box.overlaps(near.entries[k].box)) test(body, near.entries[k].slot);
}

// Most steps file nothing anywhere, and then no bucket need be looked at.
inline bool TriggerPhysics::nearHolds(NearStatics& near, const Aabb& box) const {
    if (near.gridEpoch != gridEpoch_ || !near.reach.contains(box)) return false;
    if (near.filings == filings_) return true;
    for (int k = 0; k < near.bucketCount; ++k)
        if (bucketVersions_[near.bucket[k]] != near.version[k]) return false;
    near.filings = filings_;
    return true;
}

// A static filed in several of the cells (or a bucket two cells share) is
// kept once. A box with a NaN is contained by nothing, so it gathers anew
// every step and, like the walk, meets nothing.
void TriggerPhysics::gatherNear(NearStatics& near, const Aabb& box) {
    const glm::vec3 margin(kNearMargin);
    near.reach = {box.min - margin, box.max + margin};
    near.gridEpoch = gridEpoch_;
    near.filings = filings_;
    near.largeEpoch = 0;
    near.holdFrom = 0;
    near.bucketCount = 0;
    near.count = NearStatics::kTooMany;
    int range[4];
    cellRange(near.reach, range);
    const std::int64_t cells = cellCount(range);
    if (cells > NearStatics::kBuckets) return;
    const auto buckets = static_cast<std::uint32_t>(grid_.size());
    int count = 0;
    for (int x = range[0]; x <= range[2]; ++x)
        for (int z = range[1]; z <= range[3]; ++z) {
            const std::uint32_t b = bucketOf(x, z, buckets);
            if (std::find(near.bucket, near.bucket + near.bucketCount, b) != near.bucket + near.bucketCount) continue;
            near.bucket[near.bucketCount] = b;
            near.version[near.bucketCount++] = bucketVersions_[b];
            for (const Filed& f : grid_[b]) {
                if (!near.reach.overlaps(f.box)) continue;
                auto sameSlot = [&f](const Filed& e) { return e.slot == f.slot; };
                if (std::find_if(near.entries, near.entries + count, sameSlot) != near.entries + count) continue;
                if (count == NearStatics::kEntries) {
                    near.bucketCount = 0;  // too many: only `reach` counts, and the body walks the grid
                    return;
                }
                near.entries[count++] = f;
            }
        }
    near.count = count;
}

void TriggerPhysics::walkGrid(std::uint32_t body) {
    int range[4];
    cellRange(proxies_[body].box, range);
    const std::int64_t cells = cellCount(range);
    if (cells > kMaxCells) {  // a huge body: every filed static
        for (std::uint32_t s = 0; s < proxies_.size(); ++s)
            if (proxies_[s].inGrid) test(body, s);
        return;
    }
    const Aabb& box = proxies_[body].box;
    const auto buckets = static_cast<std::uint32_t>(grid_.size());
    for (int x = range[0]; x <= range[2]; ++x)
        for (int z = range[1]; z <= range[3]; ++z)
            for (const Filed& f : grid_[bucketOf(x, z, buckets)])
                if (box.overlaps(f.box)) test(body, f.slot);
}

// The static volumes far wider than the rest, met by every body. The usual
// case, a body well inside an axis-aligned volume, needs no closer look; one
// whose box stays inside the reach it gathered its statics for (meetStatics
// has just made sure) is inside every volume that contained that reach.
inline void TriggerPhysics::meetLarge(std::uint32_t body) {
    Proxy& p = proxies_[body];
    const Aabb& b = p.box;
    NearStatics& near = near_[body];
    // A box whose minimum is not above its maximum overlaps any box that
    // contains it: one test instead of two (a rare other box takes both).
    const bool ordered = b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
    const std::uint32_t step = contacts_.step();
    // Touched or held in the step before, with nothing changed since: every
    // pair it touched then stands as it was, and is held rather than touched.
    if (near.holdFrom == step && near.holdEpoch == holdEpoch_ && near.largeTrigger == p.trigger && ordered) {
        near.holdFrom = step + 1;
        near.heldStep = step;
        heldPairs_ += near.largeTouchCount;
        return;
    }
    if (near.largeEpoch != largeEpoch_ || near.largeTrigger != p.trigger) noteLargeInside(near, p.trigger);
    if (near.touchesAll && ordered) {  // what the loop below would do, without its questions
        for (std::uint32_t bits = near.largeTouches; bits != 0; bits &= bits - 1) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(bits));
            std::uint32_t probe = ~0u;
            touchHeld(body, large_[k].slot, k < Proxy::kLargeHints ? p.largeHints[k] : probe);
        }
        near.holdFrom = step + 1;
        near.holdEpoch = holdEpoch_;
        return;
    }
    for (std::size_t k = 0; k < large_.size(); ++k) {
        const Large& big = large_[k];
        if (!(p.trigger || big.trigger)) continue;  // a static never shares a body with one
        const bool inside =
            (k < NearStatics::kLargeBits && ((near.insideLarge >> k) & 1u)) || (big.alignedBox && big.box.contains(b));
        if (inside && (ordered || b.overlaps(big.box))) {
            if (k < Proxy::kLargeHints)
                touch(body, big.slot, p.largeHints[k]);
            else
                touch(body, big.slot);
        } else {
            test(body, big.slot);
        }
    }
}

// Which large volumes contain the body's reach (bits by their place in
// large_, along the world axes only), and which count for it; the first
// kLargeBits only, so a body among more always takes the whole loop.
void TriggerPhysics::noteLargeInside(NearStatics& near, bool trigger) {
    std::uint32_t inside = 0, counts = 0, count = 0;
    for (std::size_t k = 0; k < large_.size() && k < NearStatics::kLargeBits; ++k) {
        const Large& big = large_[k];
        if (big.alignedBox && big.box.contains(near.reach)) inside |= 1u << k;
        if (trigger || big.trigger) {
            counts |= 1u << k;
            ++count;
        }
    }
    near.insideLarge = inside;
    near.largeEpoch = largeEpoch_;
    near.largeTrigger = trigger;
    near.largeTouches = counts;
    near.largeTouchCount = count;
    near.touchesAll = large_.size() <= NearStatics::kLargeBits && (counts & ~inside) == 0;
}

// Large volumes rarely move or change, so the bodies' bits hold across
// steps; anything different about them, their order included, starts anew.
void TriggerPhysics::noteLargeChanges() {
    auto same = [](const Large& a, const Large& b) {
        return a.slot == b.slot && a.alignedBox == b.alignedBox && a.trigger == b.trigger &&
               sameBits(a.box.min, b.box.min) && sameBits(a.box.max, b.box.max);
    };
    if (large_.size() == lastLarge_.size() && std::equal(large_.begin(), large_.end(), lastLarge_.begin(), same))
        return;
    ++largeEpoch_;
    ++holdEpoch_;
    lastLarge_ = large_;
}

void TriggerPhysics::findOverlaps() {
    contacts_.beginStep();
    heldPairs_ = 0;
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
    auto held = [this, step](std::uint32_t holder) { return near_[holder - 1].heldStep == step; };
    // Most steps end no contact: every pair was marked or held, and the walk
    // over them would find nothing.
    if (contacts_.allKept(heldPairs_)) {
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
        ++holdEpoch_;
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

std::optional<RaycastHit> TriggerPhysics::raycastFromScreen(glm::vec2 screenPoint) const {
    const std::optional<ScreenRay> r = screenRay_ ? screenRay_(screenPoint) : std::nullopt;
    if (!r) return std::nullopt;
    return raycast(r->ray, r->maxDistance);
}

}  // namespace tb
