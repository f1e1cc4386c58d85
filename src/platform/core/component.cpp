/*
 * Gives a component its world and owner, and passes changes of its enabled flag on to the world.
 */
#include "platform/core/component.h"

#include "platform/core/engine_services.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace tb {

Component::~Component() = default;

World& Component::world() const { return engine_->world(); }

GameObject& Component::gameObject() const {
    if (!ownerObject_) throw MissingReference(std::string("the object of a ") + class_->name + " is gone");
    return *ownerObject_;
}

ObjectRef Component::object() const { return ObjectRef(&world(), owner_); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; nothing is activated or deactivated.
    if (!ownerObject_ || !ownerObject_->activeInHierarchy()) return;
    // While the world is constructing, the toggle is counted instead of acted on, so this call
    // activates and deactivates nothing.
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
