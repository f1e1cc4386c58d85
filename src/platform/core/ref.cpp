#include "platform/core/ref.h"

#include "platform/core/component.h"
#include "platform/core/missing.h"
#include "platform/core/world.h"

namespace tb {

GameObject* ObjectRef::tryGet() const {
    if (!world_) return nullptr;
    GameObject* o = world_->object(id_);
    return o && !o->destroyed() ? o : nullptr;
}

GameObject& ObjectRef::get() const {
    if (GameObject* o = tryGet()) return *o;
    if (isNull()) throw MissingReference(label_.empty() ? "an object reference is not set" : label_ + " is not set");
    throw MissingReference((label_.empty() ? std::string("a referenced object") : label_) + " was destroyed");
}

AnyCompRef::AnyCompRef(Component* c) {
    if (c) {
        world_ = &c->world();
        id_ = c->id();
    }
}

Component* AnyCompRef::tryGetAny() const { return world_ ? world_->component(id_) : nullptr; }

Component& AnyCompRef::getAny() const {
    if (Component* c = tryGetAny()) return *c;
    throwMissing("component");
}

void AnyCompRef::throwMissing(const char* typeName) const {
    const std::string what = label_.empty() ? std::string("a ") + typeName + " reference" : label_;
    throw MissingReference(what + (id_.isNull() ? " is not set" : " was destroyed"));
}

}  // namespace tb
