/*
 * Turns the ids that scripts hold into live objects and components, or into a MissingReference
 * whose message says what was lacking. Object lookups ask the world on each call; component
 * lookups go through resolve(), which stores its answer for tryGetAny() to reuse until the world's
 * epoch moves. Labels serve the message only.
 */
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
    // With the label "camera" the message is "camera is not set" for a null id and "camera was
    // destroyed" for an id that no longer resolves.
    const std::string_view named = label();
    std::string what;
    if (named.empty())
        what = isNull() ? "an object reference" : "a referenced object";
    else
        what = named;
    what += isNull() ? " is not set" : " was destroyed";
    throw MissingReference(what);
}

void ObjectRef::setLabel(std::string_view label) {
    if (world_) label_ = world_->labels().intern(label);
}

std::string_view ObjectRef::label() const { return world_ ? world_->labels().text(label_) : std::string_view(); }

AnyCompRef::AnyCompRef(Component* c) {
    if (c) {
        world_ = &c->world();
        id_ = c->id();
    }
}

Component* AnyCompRef::resolve() const {
    if (!world_) return nullptr;
    // A null answer is kept as well: adding a component moves the epoch, so one that appears later
    // is still found.
    cached_ = world_->component(id_);
    epochOf_ = world_->componentEpochCounter();
    epochSeen_ = *epochOf_;
    return cached_;
}

Component& AnyCompRef::getAny() const {
    if (Component* c = tryGetAny()) return *c;
    throwMissing("component");
}

void AnyCompRef::throwMissing(const char* typeName) const {
    const std::string_view named = label();
    std::string what = named.empty() ? std::string("a ") + typeName + " reference" : std::string(named);
    what += id_.isNull() ? " is not set" : " was destroyed";
    throw MissingReference(what);
}

void AnyCompRef::setLabel(std::string_view label) {
    if (world_) label_ = world_->labels().intern(label);
}

std::string_view AnyCompRef::label() const { return world_ ? world_->labels().text(label_) : std::string_view(); }

}  // namespace tb
