/*
 * Keeps the scene's objects and components in slot tables and takes them through their lives:
 * creation, waking, start, per-frame hooks, tasks and destruction. Activation runs down the tree
 * and queues starts; runStarts drains that queue, and runList calls frame hooks only on components
 * already started. Destruction has two stages: destroy marks and queues a subtree, then
 * flushDestroyed runs the last hooks and frees the memory. A freed slot gets a new generation, so
 * the next occupant's handle differs from the last one's. Two counters, treeEpoch_ and
 * componentEpoch_, move when objects or components change, so that cached lookups know to look
 * again.
 */
#include "platform/core/world.h"

#include "platform/core/script_class.h"
#include "platform/device/log.h"

#include <algorithm>

namespace tb {

namespace {
// A copy of a short id list without touching the heap (showing and hiding
// objects happens every few frames in play); long lists go to a vector.
template <class Id>
class Snapshot {
public:
    // Only the first size_ inline entries are ever written. With 16 ids the copy stays inline;
    // with 17 it goes to the vector.
    explicit Snapshot(const std::vector<Id>& ids) : size_(ids.size()) {
        if (size_ <= kInline) {
            std::copy(ids.begin(), ids.end(), inline_);
        } else {
            heap_ = ids;
        }
    }
    // Chosen from the size on each call instead of kept as a pointer, so a copied Snapshot reads
    // its own storage.
    const Id* begin() const { return size_ <= kInline ? inline_ : heap_.data(); }
    const Id* end() const { return begin() + size_; }

private:
    static constexpr std::size_t kInline = 16;
    std::size_t size_;
    Id inline_[kInline];
    std::vector<Id> heap_;
};

// The scene's order (scene objects, then those that survive loads; each
// parent before its children; none on its way out), stopping at the first
// match: scripts look up the camera by tag every frame, and the search need
// go no further than it. forEachObject is the same walk matching nothing.
template <class Pred>
GameObject* firstInSubtree(const World& world, GameObject& o, Pred& matches) {
    // Ends the whole branch, not just this object: destroy marks a subtree together, so nothing
    // below could be wanted.
    if (o.destroyed()) return nullptr;
    if (matches(o)) return &o;
    // The child list is walked in place, so the predicate must not add, remove or re-parent
    // children.
    for (ObjectId id : o.childIds())
        if (GameObject* ch = world.object(id))
            if (GameObject* found = firstInSubtree(world, *ch, matches)) return found;
    return nullptr;
}

template <class Pred>
GameObject* firstInSceneOrder(const World& world, Pred&& matches) {
    // Pass 0 takes the roots that go with the scene, pass 1 those that survive loads. Each root is
    // searched in just one of the two.
    for (int pass = 0; pass < 2; ++pass)
        for (ObjectId id : world.roots())
            if (GameObject* o = world.object(id); o && o->survivesLoads() == (pass == 1))
                if (GameObject* found = firstInSubtree(world, *o, matches)) return found;
    return nullptr;
}
}  // namespace

World::World(EngineServices& engine, Log& log) : engine_(engine), log_(log) {
    // Capacity only: the lists start empty and still grow past these counts.
    fixedList_.reserve(256);
    updateList_.reserve(1024);
    lateList_.reserve(256);
    startQueue_.reserve(256);
}

World::~World() {
    // Tear down without running hooks: the engine is going away.
    for (ComponentSlot& slot : components_) {
        // Tasks go before their component, because a suspended member function still refers to it
        // and the locals in its frame are destroyed here.
        for (auto t : slot.tasks) t.destroy();
        slot.tasks.clear();
        slot.component.reset();
    }
    objects_.clear();
}

// Takes the most recently freed slot, or adds one, and links the object straight into its parent,
// as a new object has no earlier world pose to keep.
GameObject& World::createObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    // The object lives on the heap behind its slot, so pointers to it hold however the table
    // grows.
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    GameObject& o = *slot.object;
    if (parent) {
        o.parent_ = parent->id();
        parent->children_.push_back(o.id());
        ++treeEpoch_;
    } else {
        addRoot(o.id());
    }
    // A new object starts inactive, so this is what turns it on. A root counts as having an active
    // parent. During construction the step waits for endConstruction.
    if (constructing_ == 0) refreshActivation(o, parent ? parent->activeInHierarchy() : true);
    return o;
}

Component& World::addComponent(GameObject& object, const ClassInfo& cls) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    slot.component = cls.create();
    Component& c = *slot.component;
    // These links must be in place before activateComponent below, since waking a component reads
    // its class and its owner.
    c.engine_ = &engine_;
    c.class_ = &cls;
    c.owner_ = object.id();
    c.ownerObject_ = &object;
    c.id_ = ComponentId{index, slot.generation};
    // Slots are reused, so an index says nothing about age; this number settles ties in execution
    // order.
    c.creationSeq_ = nextSeq_++;
    object.components_.push_back(c.id_);
    // A reference that resolved to nothing earlier may name something now, so kept resolves have
    // to expire.
    ++componentEpoch_;
    insertInLists(c);
    if (constructing_ == 0 && object.activeInHierarchy()) activateComponent(c);
    return c;
}

// Constructions can nest. Only the call that brings the count to zero wakes anything, and it wakes
// the roots it was given.
void World::endConstruction(const std::vector<ObjectId>& newRoots) {
    if (--constructing_ > 0) return;
    for (ObjectId id : newRoots)
        if (GameObject* o = object(id)) {
            // A root of the new piece may hang under an existing object, whose state then decides
            // whether the piece wakes.
            GameObject* p = o->parent();
            refreshActivation(*o, p ? p->activeInHierarchy() : true);
        }
}

// Appends without sorting, which keeps the indices of a walk in progress; the order is put right
// before the next outermost walk.
void World::insertInLists(Component& c) {
    const unsigned hooks = c.class_->hooks;
    if (hooks & HookFixedUpdate) fixedList_.push_back(&c);
    if (hooks & HookUpdate) updateList_.push_back(&c);
    if (hooks & HookLateUpdate) lateList_.push_back(&c);
    listsDirty_ = true;
}

void World::sortListsIfNeeded() {
    // Sorting during a walk would shift entries under its index, so that some ran twice or not at
    // all. The lists stay dirty until no walk is running.
    if (!listsDirty_ || walking_ > 0) return;
    // For example, order -10 created ninth comes before order 0 created second, which comes before
    // order 0 created fifth.
    auto order = [](const Component* a, const Component* b) {
        if (a->class_->executionOrder != b->class_->executionOrder)
            return a->class_->executionOrder < b->class_->executionOrder;
        return a->creationSeq_ < b->creationSeq_;
    };
    for (auto* list : {&fixedList_, &updateList_, &lateList_}) {
        // The nulls left by releaseComponent must go first, because the comparison dereferences
        // both sides.
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        std::sort(list->begin(), list->end(), order);
    }
    listsDirty_ = false;
}

// Wake and enable, or disable, everything whose active-in-hierarchy changed.
void World::refreshActivation(GameObject& o, bool parentActive) {
    // An object set active under a hidden parent stays off here, and comes on when the parent's
    // own refresh reaches it.
    const bool now = parentActive && o.activeSelf_ && !o.destroyPending_;
    const bool changed = now != o.activeInHierarchy_;
    o.activeInHierarchy_ = now;
    // Tag searches filter on this state. The count moves before the hooks run, so a search inside
    // a hook doesn't get the old answer.
    if (changed) ++treeEpoch_;
    if (changed) {
        // Snapshots: a hook may add components or children meanwhile.
        const Snapshot<ComponentId> comps(o.components_);
        for (ComponentId id : comps)
            if (Component* c = component(id)) now ? activateComponent(*c) : deactivateComponent(*c);
    }
    const Snapshot<ObjectId> kids(o.children_);
    for (ObjectId id : kids)
        if (GameObject* child = object(id)) {
            if (child->parent_ != o.id()) continue;  // moved away by a hook
            const bool childWas = child->activeInHierarchy_;
            const bool childNow = o.activeInHierarchy_ && child->activeSelf_ && !child->destroyPending_;
            // Reads the object's state again instead of using `now`, since a hook may have
            // switched it meanwhile. A child whose state is already right is entered only when
            // this object changed; if nothing changes there either, the descent ends with it.
            if (childWas != childNow || changed) refreshActivation(*child, o.activeInHierarchy_);
        }
}

// Runs awake once in a component's life and onEnable once per enabling. Each flag is set before
// its hook, so a hook that toggles its own object doesn't set off the same call again.
void World::activateComponent(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy_ || c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        runHook(c, HookAwake);
    }
    // Checked again because awake may have disabled the component or hidden its object.
    if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy_) {
        c.enableCalled_ = true;
        runHook(c, HookOnEnable);
        queueStart(c);
    }
}

// onDisable goes only to a component that had its onEnable, so the two stay paired.
void World::deactivateComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    runHook(c, HookOnDisable);
}

void World::queueStart(Component& c) {
    // The two flags keep a component to one queue entry and one start.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// Scene starts of components not yet started, in execution order. Starts that
// become due meanwhile (an object shown by a start) run in the same phase.
void World::runStarts() {
    std::vector<Component*> batch;
    while (!startQueue_.empty()) {
        // The swap leaves an empty queue for starts that fall due during this batch; the outer
        // loop picks them up next.
        batch.swap(startQueue_);
        startQueue_.clear();
        // Components released since they were queued left a null behind.
        batch.erase(std::remove(batch.begin(), batch.end(), nullptr), batch.end());
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            if (a->class_->executionOrder != b->class_->executionOrder)
                return a->class_->executionOrder < b->class_->executionOrder;
            return a->creationSeq_ < b->creationSeq_;
        });
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c) continue;
            // Cleared even when the start is then skipped: a component hidden before its start can
            // be queued again the next time it is enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
            // Set before the hook, so a start that stops partway is not run again.
            c->started_ = true;
            runHook(*c, HookStart);
        }
        batch.clear();
    }
}

void World::runList(std::vector<Component*>& list, Hook hook) {
    sortListsIfNeeded();
    // A count rather than a flag, so a walk begun inside another doesn't allow sorting when it
    // ends.
    ++walking_;
    const std::size_t n = list.size();  // components added meanwhile are not started yet
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component released during the walk has left a null in its place.
        if (!c || !c->started_ || !c->enabled_ || c->destroyed_) continue;
        // The index alone is enough here: flushDestroyed frees an object only once its component
        // list is empty, so the owner's slot still holds the owner.
        if (!objects_[c->owner_.index].object->activeInHierarchy_) continue;
        runHook(*c, hook);
    }
    --walking_;
}

void World::runHook(Component& c, Hook hook) {
    guarded(c, hookName(hook), [&] {
        switch (hook) {
            case HookAwake: c.awake(); break;
            case HookOnEnable: c.onEnable(); break;
            case HookStart: c.start(); break;
            case HookFixedUpdate: c.fixedUpdate(); break;
            case HookUpdate: c.update(); break;
            case HookAnimatorMove: c.onAnimatorMove(); break;
            case HookLateUpdate: c.lateUpdate(); break;
            case HookOnDisable: c.onDisable(); break;
            case HookOnDestroy: c.onDestroy(); break;
            case HookTriggerEnter:
            case HookTriggerExit: break;  // delivered by the physics step with a collider
        }
    });
}

void World::reportMissing(Component& c, const char* what, const char* message) {
    // Looked up by handle, so the message can still be written, with "?", when the object no
    // longer resolves.
    GameObject* o = object(c.owner_);
    log_.errorf("{} ({}): {} stopped: {}", o ? o->path() : std::string("?"), c.class_->name, what, message);
}

void World::callMethod(Component& c, const MethodInfo& m, int arg) {
    // The argument is passed in every case; the wrapper of a method registered without an int
    // ignores it.
    guarded(c, m.name.c_str(), [&] { m.call(c, arg); });
}

void World::startTask(Component& c, const char* name, coro::coroutine_handle<> task) {
    // The slot owns the task from before its first step, so finishTask finds it there even if it
    // ends at once.
    components_[c.id_.index].tasks.push_back(task);
    resumeTask(c, task);
}

void World::resumeTask(Component& c, coro::coroutine_handle<> task) {
    ComponentSlot& slot = components_[c.id_.index];
    task.resume();  // a MissingReference inside is caught by the task's promise
    // The component may have been destroyed by the task itself; its slot
    // still holds the handle until flushDestroyed, so this stays valid.
    if (task.done()) finishTask(slot, task);
}

void World::finishTask(ComponentSlot& slot, coro::coroutine_handle<> task) {
    auto it = std::find(slot.tasks.begin(), slot.tasks.end(), task);
    // Taken off the list before the frame is destroyed; otherwise releasing the component would
    // destroy it a second time.
    if (it != slot.tasks.end()) slot.tasks.erase(it);
    task.destroy();
}

// Only marks and queues: onDisable and onDestroy wait for flushDestroyed. A second call does
// nothing, and neither does one on a descendant of an object already marked.
void World::destroy(GameObject& o) {
    if (o.destroyPending_) return;
    ++treeEpoch_;
    // Only the top is queued, as destroyTree reaches the rest through the child lists.
    destroyQueue_.push_back(o.id());
    // Mark the subtree so finds and hooks skip it from now on.
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.destroyPending_ = true;
        for (ObjectId id : g.children_)
            if (GameObject* ch = object(id)) mark(*ch);
    };
    mark(o);
}

void World::flushDestroyed() {
    // Spares the scan of both slot tables when nothing was destroyed.
    if (destroyQueue_.empty()) return;
    // An onDestroy hook may destroy further objects; they are queued anew and handled in this same
    // flush.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue)
            if (GameObject* o = object(id)) destroyTree(*o);
    }
    // Memory goes only after the queued hooks have all run, so they don't lose a component or
    // object halfway through.
    for (ComponentSlot& slot : components_)
        if (slot.component && slot.component->destroyed_) releaseComponent(*slot.component);
    for (std::uint32_t i = 0; i < objects_.size(); ++i) {
        ObjectSlot& slot = objects_[i];
        // Objects go after components, which point to them. One that still has children or
        // components keeps its slot for now.
        if (slot.object && slot.object->destroyPending_ && slot.object->components_.empty() &&
            slot.object->children_.empty()) {
            slot.object.reset();
            // If the handle was slot 5, generation 2, the next object in the slot is slot 5,
            // generation 3.
            ++slot.generation;
            freeObjects_.push_back(i);
        }
    }
}

// Disable and destroy hooks, children first; the memory goes in flushDestroyed.
void World::destroyTree(GameObject& o) {
    // A copy, because each child removes itself from this list as it is destroyed.
    const std::vector<ObjectId> kids = o.children_;
    for (ObjectId id : kids)
        if (GameObject* ch = object(id)) destroyTree(*ch);
    if (GameObject* p = o.parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o.id()), sib.end());
    } else {
        removeRoot(o.id());
    }
    o.parent_ = ObjectId{};
    // Off before the hooks run, so that activateComponent refuses to wake anything on this object
    // from inside them.
    o.activeInHierarchy_ = false;
    ++treeEpoch_;
    const std::vector<ComponentId> comps = o.components_;
    for (ComponentId id : comps) {
        Component* c = component(id);
        if (!c || c->destroyed_) continue;
        deactivateComponent(*c);
        // A component that never woke, say on an object that was never shown, gets no onDestroy.
        if (c->awoken_) runHook(*c, HookOnDestroy);
        c->destroyed_ = true;
        ++componentEpoch_;  // it stops resolving now: references that kept it look again
    }
    o.children_.clear();
}

// Clears each place that holds a raw pointer to the component, then frees it. `c` must not be
// touched after the reset.
void World::releaseComponent(Component& c) {
    for (auto* list : {&fixedList_, &updateList_, &lateList_})
        std::replace(list->begin(), list->end(), &c, static_cast<Component*>(nullptr));
    for (Component*& q : startQueue_)
        if (q == &c) q = nullptr;
    listsDirty_ = true;
    const std::uint32_t index = c.id_.index;
    GameObject* o = object(c.owner_);
    // Emptying this list is what lets flushDestroyed free the object.
    if (o) o->components_.erase(std::remove(o->components_.begin(), o->components_.end(), c.id_), o->components_.end());
    ++componentEpoch_;
    ComponentSlot& slot = components_[index];
    for (auto t : slot.tasks) t.destroy();
    slot.tasks.clear();
    slot.component.reset();
    ++slot.generation;
    freeComponents_.push_back(index);
}

// Survival is read on the roots alone, so a child always goes or stays with its root. The flush
// runs the old scene's last hooks and frees it before this returns.
void World::destroyAllExceptSurvivors() {
    const std::vector<ObjectId> roots = roots_;
    for (ObjectId id : roots)
        if (GameObject* o = object(id); o && !o->survivesLoads_) destroy(*o);
    flushDestroyed();
}

void World::removeRoot(ObjectId id) {
    // Keeps the order of the remaining roots, which is the order searches follow.
    roots_.erase(std::remove(roots_.begin(), roots_.end(), id), roots_.end());
    ++treeEpoch_;
}

// Counts occupied slots, so objects marked for destruction are included until the flush frees
// them.
std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const ObjectSlot& s) { return s.object != nullptr; }));
}

// Visits inactive objects too, but not destroyed ones. `fn` must not add or remove roots or
// children, as the lists are walked in place.
void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    firstInSceneOrder(*this, [&](GameObject& o) {
        fn(o);
        return false;
    });
}

GameObject* World::find(std::string_view nameOrPath, bool includeInactive) const {
    // A slash makes it a path from a root; a bare name matches at any depth. An inactive object at
    // the end of a path gives null, while a search by name goes on to the next match.
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findByPath(nameOrPath);
        return o && (includeInactive || o->activeInHierarchy()) ? o : nullptr;
    }
    return firstInSceneOrder(*this, [&](const GameObject& o) {
        return o.name() == nameOrPath && (includeInactive || o.activeInHierarchy());
    });
}

GameObject* World::findWithTag(std::string_view tag, bool includeInactive) const {
    // Answers are kept, "nothing found" included, while treeEpoch_ stands still. Whatever can
    // change an answer has to move that count. The bare pointer relies on this too: destruction
    // moves the count before the object is freed.
    for (const TagFind& f : tagFinds_)
        if (f.epoch == treeEpoch_ && f.includeInactive == includeInactive && f.tag == tag) return f.found;
    GameObject* found = firstInSceneOrder(*this, [&](const GameObject& o) {
        return o.tag() == tag && (includeInactive || o.activeInHierarchy());
    });
    // Entries are overwritten in turn, so the one written longest ago goes first.
    TagFind& kept = tagFinds_[nextTagFind_];
    nextTagFind_ = (nextTagFind_ + 1) % kTagFinds;
    kept.tag.assign(tag);
    kept.includeInactive = includeInactive;
    kept.epoch = treeEpoch_;
    kept.found = found;
    return found;
}

// In scene order. The pointers are plain, so they should not be kept past a flush.
std::vector<GameObject*> World::findAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> all;
    forEachObject([&](GameObject& o) {
        if (o.tag() == tag && (includeInactive || o.activeInHierarchy())) all.push_back(&o);
    });
    return all;
}

// A path of names from a root; "#N" stands for child N.
GameObject* World::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    GameObject* current = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        // After the last step the path is empty and the loop ends, so "Canvas/" gives the same
        // object as "Canvas".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* next = nullptr;
        if (!current) {
            // Takes the first matching root in scene order and does not come back to try another
            // of the same name if a later step fails.
            for (int pass = 0; pass < 2 && !next; ++pass)
                for (ObjectId id : roots_)
                    if (GameObject* o = object(id);
                        o && !o->destroyPending_ && o->survivesLoads_ == (pass == 1) && o->name() == step) {
                        next = o;
                        break;
                    }
        } else if (step.size() > 1 && step.front() == '#') {
            int index = 0;
            for (char ch : step.substr(1)) {
                if (ch < '0' || ch > '9') return nullptr;
                index = index * 10 + (ch - '0');
                // "#12" becomes 1, then 12. Stopping above a million keeps the next multiplication
                // by ten well within an int.
                if (index > 1000000) return nullptr;
            }
            next = current->tryChild(index);
        } else {
            next = current->findChild(step);
        }
        if (!next) return nullptr;
        current = next;
    }
    // Still null when the path was empty or just "/", as no step was taken.
    return current;
}

}  // namespace tb
