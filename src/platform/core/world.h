#pragma once
// The objects and components that exist: the loaded scene's and those that
// survive loads. Owns them in slot pools addressed by checked handles, keeps
// the per-hook call lists in execution order, and runs every hook through a
// guard that turns a MissingReference into one log line.
//
// Structural changes during a walk are safe: the hook lists only grow at the
// end while a walk runs (new components are not started yet, so they are
// skipped), and destruction is deferred to flushDestroyed() at frame end.
#include "platform/core/component.h"
#include "platform/core/coro.h"
#include "platform/core/handle.h"
#include "platform/core/label_table.h"
#include "platform/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class EngineServices;
class Log;
struct ClassInfo;
struct MethodInfo;

class World {
public:
    World(EngineServices& engine, Log& log);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creation. Objects made inside a construction batch stay inert until
    // endConstruction(), which wakes the active ones in tree order.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    Component& addComponent(GameObject& object, const ClassInfo& cls);
    void beginConstruction() { ++constructing_; }
    void endConstruction(const std::vector<ObjectId>& newRoots);

    // Destruction is carried out at the end of the frame.
    void destroy(GameObject& object);
    void flushDestroyed();
    void destroyAllExceptSurvivors();  // a scene load

    // Lookup
    GameObject* object(ObjectId id) const;
    Component* component(ComponentId id) const;
    const std::vector<ObjectId>& roots() const { return roots_; }
    GameObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
    GameObject* findByPath(std::string_view path) const;  // "Canvas/#6/#0" from a root, inactive too
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.getComponent<T>();
        });
        return found;
    }
    // Scene order: the loaded scene's roots depth first, then the survivors.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    // Frame phases
    void runStarts();
    void runFixedUpdate() { runList(fixedList_, HookFixedUpdate); }
    void runUpdate() { runList(updateList_, HookUpdate); }
    void runLateUpdate() { runList(lateList_, HookLateUpdate); }
    void runHook(Component& c, Hook hook);  // guarded single call (trigger events take a collider)
    template <class F>
    void guarded(Component& c, const char* what, F&& fn);

    void callMethod(Component& c, const MethodInfo& m, int arg);
    void resumeTask(Component& c, coro::coroutine_handle<> task);
    void startTask(Component& c, const char* name, coro::coroutine_handle<> task);

    EngineServices& engine() const { return engine_; }
    Log& log() const { return log_; }
    // Changes whenever a component joins or leaves any object's list or is
    // destroyed, so a cache of some object's components, or of what a
    // reference resolves to, can tell that it still holds.
    std::uint64_t componentEpoch() const { return componentEpoch_; }
    const std::uint64_t* componentEpochCounter() const { return &componentEpoch_; }
    // Moves on with every write to the transform or the parent of an object
    // someone watches (GameObject::watchPose): while it holds, none of them moved.
    std::uint64_t watchedPoseWrites() const { return watchedPoseWrites_; }
    // Moves on when a component of an active object is enabled or disabled
    // while construction holds its hooks back: the one change of who is
    // enabled that no onEnable or onDisable tells of.
    std::uint64_t quietToggles() const { return quietToggles_; }
    // Moves on whenever what a find by name or tag could answer changes: an
    // object made, re-parented, kept across loads, re-tagged, turned active
    // or inactive, or on its way out.
    std::uint64_t treeEpoch() const { return treeEpoch_; }
    std::size_t objectCount() const;
    // What references name when they fail to resolve (ObjectRef::setLabel).
    LabelTable& labels() { return labels_; }
    const LabelTable& labels() const { return labels_; }

private:
    friend class GameObject;
    friend class Component;
    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        std::uint32_t generation = 1;
        std::vector<coro::coroutine_handle<>> tasks;  // suspended delayed tasks it owns
    };

    void runList(std::vector<Component*>& list, Hook hook);
    void refreshActivation(GameObject& object, bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void queueStart(Component& c);
    void destroyTree(GameObject& object);
    void releaseComponent(Component& c);
    void addRoot(ObjectId id) {
        roots_.push_back(id);
        ++treeEpoch_;
    }
    void removeRoot(ObjectId id);
    void noteTreeChange() { ++treeEpoch_; }
    void insertInLists(Component& c);
    void sortListsIfNeeded();
    void finishTask(ComponentSlot& slot, coro::coroutine_handle<> task);
    void reportMissing(Component& c, const char* what, const char* message);

    EngineServices& engine_;
    Log& log_;
    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    std::vector<ObjectId> roots_;
    std::vector<Component*> fixedList_, updateList_, lateList_;
    bool listsDirty_ = false;
    int walking_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    int constructing_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t componentEpoch_ = 1;
    std::uint64_t watchedPoseWrites_ = 0;
    std::uint64_t quietToggles_ = 0;
    std::uint64_t treeEpoch_ = 1;
    // The last answers of findWithTag, kept while the tree epoch holds:
    // scripts look up the camera by tag every frame.
    struct TagFind {
        std::string tag;
        bool includeInactive = false;
        std::uint64_t epoch = 0;
        GameObject* found = nullptr;
    };
    static constexpr std::size_t kTagFinds = 4;
    mutable TagFind tagFinds_[kTagFinds];
    mutable std::size_t nextTagFind_ = 0;
    LabelTable labels_;
};

// Inline: every parent walk and every handle a script follows comes here.
inline GameObject* World::object(ObjectId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& slot = objects_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

inline Component* World::component(ComponentId id) const {
    if (id.index >= components_.size()) return nullptr;
    const ComponentSlot& slot = components_[id.index];
    if (slot.generation != id.generation || !slot.component || slot.component->destroyed_) return nullptr;
    return slot.component.get();
}

}  // namespace tb

#include "platform/core/missing.h"

template <class F>
void tb::World::guarded(Component& c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const MissingReference& e) {
        reportMissing(c, what, e.what());
    }
}
