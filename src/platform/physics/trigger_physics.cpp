#include "platform/physics/trigger_physics.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/physics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <memory>

namespace tb {

TriggerPhysics::TriggerPhysics(Engine& engine) : Physics(engine) {
    proxies_.reserve(512);
    order_.reserve(512);
    contacts_.reserve(512);
    next_.reserve(512);
    events_.reserve(256);
}

TriggerPhysics::~TriggerPhysics() {
    for (Proxy& p : proxies_)
        if (p.collider) p.collider->physicsSlot_ = -1;
}

TriggerPhysics* triggerPhysics(Engine& engine) { return dynamic_cast<TriggerPhysics*>(&engine.physics()); }

std::unique_ptr<Physics> makePhysics(Engine& engine) { return std::make_unique<TriggerPhysics>(engine); }

void TriggerPhysics::add(Collider& c) {
    if (c.physicsSlot_ >= 0) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    proxies_[slot] = Proxy{};
    proxies_[slot].collider = &c;
    c.physicsSlot_ = static_cast<int>(slot);
    order_.push_back(slot);
}

// Contacts of a collider that goes away end without an exit event.
void TriggerPhysics::remove(Collider& c) {
    if (c.physicsSlot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(c.physicsSlot_);
    c.physicsSlot_ = -1;
    proxies_[slot] = Proxy{};
    auto involves = [slot](std::uint64_t k) {
        return static_cast<std::uint32_t>(k >> 32) == slot || static_cast<std::uint32_t>(k) == slot;
    };
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involves), contacts_.end());
    order_.erase(std::remove(order_.begin(), order_.end(), slot), order_.end());
    for (Event& e : events_)
        if (e.a == slot || e.b == slot) e.a = e.b = slot;  // marks it void: a == b never is a real pair
    freeSlots_.push_back(slot);
}

int TriggerPhysics::slotOf(const Collider& c) const { return c.physicsSlot_; }

void TriggerPhysics::step() {
    for (Proxy& p : proxies_)
        if (p.collider) refresh(p);
    sortOrder();
    findOverlaps();
    diffContacts();
    deliver();
}

void TriggerPhysics::refresh(Proxy& p) {
    Collider& c = *p.collider;
    p.live = c.isActiveAndEnabled();
    if (!p.live) return;
    GameObject& o = c.gameObject();
    const GameObject* parent = o.parent();
    const ObjectId parentId = parent ? parent->id() : ObjectId{};
    if (p.epochSeen != bodyEpoch_ || !(p.parentSeen == parentId)) {
        p.body = c.attachedRigidbody();
        p.parentSeen = parentId;
        p.epochSeen = bodyEpoch_;
    }
    p.trigger = c.isTrigger;
    p.shape = c.worldShape(worldPose(o));
    p.box = p.shape.bounds();
}

// Insertion sort: the order of the last step is nearly right, so this is
// close to one pass.
void TriggerPhysics::sortOrder() {
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::uint32_t slot = order_[i];
        const float x = proxies_[slot].box.min.x;
        std::size_t j = i;
        while (j > 0 && proxies_[order_[j - 1]].box.min.x > x) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = slot;
    }
}

void TriggerPhysics::findOverlaps() {
    next_.clear();
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Proxy& p = proxies_[order_[i]];
        if (!p.live) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            const Proxy& q = proxies_[order_[j]];
            if (q.box.min.x > p.box.max.x) break;
            if (!q.live || !(p.trigger || q.trigger)) continue;
            if (!p.body && !q.body) continue;
            if (p.body == q.body) continue;  // parts of one body
            if (!p.box.overlaps(q.box) || !shapesOverlap(p.shape, q.shape)) continue;
            next_.push_back(key(order_[i], order_[j]));
        }
    }
    std::sort(next_.begin(), next_.end());
}

void TriggerPhysics::diffContacts() {
    events_.clear();
    auto slotsOf = [](std::uint64_t k) {
        return std::pair<std::uint32_t, std::uint32_t>(static_cast<std::uint32_t>(k >> 32),
                                                       static_cast<std::uint32_t>(k));
    };
    // Both lists are sorted: one merge finds the ended and the new pairs.
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < next_.size()) {
        if (j == next_.size() || (i < contacts_.size() && contacts_[i] < next_[j])) {
            auto [a, b] = slotsOf(contacts_[i++]);
            if (proxies_[a].live && proxies_[b].live) events_.push_back({a, b, false});
        } else if (i == contacts_.size() || next_[j] < contacts_[i]) {
            auto [a, b] = slotsOf(next_[j++]);
            events_.push_back({a, b, true});
        } else {
            ++i;
            ++j;
        }
    }
    contacts_.swap(next_);
    // Exits first, so that a volume left and another entered in one step
    // reach a script in the order it would see them over two steps.
    std::stable_partition(events_.begin(), events_.end(), [](const Event& e) { return !e.enter; });
}

void TriggerPhysics::deliver() {
    delivering_ = true;
    for (std::size_t k = 0; k < events_.size(); ++k) {
        const Event e = events_[k];
        if (e.a == e.b) continue;
        Collider* a = proxies_[e.a].collider;
        Collider* b = proxies_[e.b].collider;
        if (!a || !b) continue;
        notify(*a, *b, e.enter);
        if (proxies_[e.a].collider == a && proxies_[e.b].collider == b) notify(*b, *a, e.enter);
    }
    events_.clear();
    delivering_ = false;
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
    return std::binary_search(contacts_.begin(), contacts_.end(),
                              key(static_cast<std::uint32_t>(sa), static_cast<std::uint32_t>(sb)));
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
    GameObject* cameraObject = engine_.world().findWithTag("MainCamera");
    Camera* camera = cameraObject ? cameraObject->getComponent<Camera>() : nullptr;
    if (!camera) return std::nullopt;
    return raycast(camera->screenPointToRay(screenPoint), camera->farClipPlane);
}

}  // namespace tb
