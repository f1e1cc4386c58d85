#pragma once
// The base of every component, engine-made (Button, Collider, ...) or a game
// script. Hooks are plain virtual functions; the engine calls only those a
// class overrides (see ScriptClass) and only while the component is enabled
// and its object is active in the hierarchy.
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <string_view>
#include <vector>

namespace tb {

class EngineServices;
class GameObject;
class World;
class Collider;
struct ClassInfo;
class TaskHandleList;

// Bit for each hook a class overrides.
enum Hook : unsigned {
    HookAwake = 1u << 0,
    HookOnEnable = 1u << 1,
    HookStart = 1u << 2,
    HookFixedUpdate = 1u << 3,
    HookTriggerEnter = 1u << 4,
    HookTriggerExit = 1u << 5,
    HookUpdate = 1u << 6,
    HookAnimatorMove = 1u << 7,
    HookLateUpdate = 1u << 8,
    HookOnDisable = 1u << 9,
    HookOnDestroy = 1u << 10,
};
// Inline: every hook a frame runs names itself for the error report.
constexpr const char* hookName(Hook hook) {
    switch (hook) {
        case HookAwake: return "awake";
        case HookOnEnable: return "onEnable";
        case HookStart: return "start";
        case HookFixedUpdate: return "fixedUpdate";
        case HookTriggerEnter: return "onTriggerEnter";
        case HookTriggerExit: return "onTriggerExit";
        case HookUpdate: return "update";
        case HookAnimatorMove: return "onAnimatorMove";
        case HookLateUpdate: return "lateUpdate";
        case HookOnDisable: return "onDisable";
        case HookOnDestroy: return "onDestroy";
    }
    return "hook";
}

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const char* className() { return "Component"; }

    GameObject& gameObject() const;
    ObjectRef object() const;
    ComponentId id() const { return id_; }
    EngineServices& engine() const { return *engine_; }
    World& world() const;
    const ClassInfo& classInfo() const { return *class_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Inline: the engine asks it of every hooked component every frame.
    bool isActiveAndEnabled() const {
        return enabled_ && !destroyed_ && ownerObject_ && ownerObject_->activeInHierarchy();
    }
    bool started() const { return started_; }

    // Hooks
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void update() {}
    virtual void onAnimatorMove() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class World;
    EngineServices* engine_ = nullptr;
    const ClassInfo* class_ = nullptr;
    ObjectId owner_;
    // The owner itself: an object outlives its components (it is freed only
    // once they are), so the pointer holds for the component's whole life.
    GameObject* ownerObject_ = nullptr;
    ComponentId id_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint64_t creationSeq_ = 0;
};

}  // namespace tb
