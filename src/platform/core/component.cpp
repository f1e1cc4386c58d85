#include "platform/core/component.h"

#include "platform/core/engine_services.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace tb {

Component::~Component() = default;

const char* hookName(Hook hook) {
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

World& Component::world() const { return engine_->world(); }

GameObject& Component::gameObject() const {
    if (!ownerObject_) throw MissingReference(std::string("the object of a ") + class_->name + " is gone");
    return *ownerObject_;
}

ObjectRef Component::object() const { return ObjectRef(&world(), owner_); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!ownerObject_ || !ownerObject_->activeInHierarchy()) return;
    if (world().constructing_ > 0) {
        ++world().quietToggles_;
        return;
    }
    if (enabled)
        world().activateComponent(*this);
    else
        world().deactivateComponent(*this);
}

}  // namespace tb
