#pragma once
// ObjectRef and CompRef<T>: what scripts hold instead of pointers. Resolving a
// reference to something absent or destroyed throws MissingReference, which
// the engine turns into a logged stop of the current hook call.
#include "platform/core/handle.h"
#include "platform/core/label_table.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace tb {

class World;
class GameObject;
class Component;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World* world, ObjectId id) : world_(world), id_(id) {}

    GameObject* tryGet() const;
    GameObject& get() const;  // throws MissingReference
    GameObject* operator->() const { return &get(); }
    GameObject& operator*() const { return get(); }
    bool alive() const { return tryGet() != nullptr; }
    explicit operator bool() const { return alive(); }
    bool isNull() const { return id_.isNull(); }

    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

    // What a failed resolve names; set by the scene loader from the field.
    // The text is kept in the world's label table, so a reference without a
    // world keeps none.
    void setLabel(std::string_view label);
    std::string_view label() const;

private:
    World* world_ = nullptr;
    ObjectId id_;
    LabelId label_ = 0;
};

// Untyped component handle; CompRef<T> adds the type.
class AnyCompRef {
public:
    AnyCompRef() = default;
    AnyCompRef(World* world, ComponentId id) : world_(world), id_(id) {}
    explicit AnyCompRef(Component* c);

    // A resolve is kept while the world's component epoch holds: no
    // component can appear, go or be destroyed without moving it. The swimmers
    // resolve their animator every frame.
    Component* tryGetAny() const {
        if (epochOf_ && *epochOf_ == epochSeen_) return cached_;
        return resolve();
    }
    Component& getAny() const;
    bool alive() const { return tryGetAny() != nullptr; }
    explicit operator bool() const { return alive(); }
    ComponentId id() const { return id_; }
    World* world() const { return world_; }
    void setLabel(std::string_view label);  // as ObjectRef's
    std::string_view label() const;

protected:
    [[noreturn]] void throwMissing(const char* typeName) const;
    Component* resolve() const;
    World* world_ = nullptr;
    ComponentId id_;
    LabelId label_ = 0;
    // The last resolve: the world's epoch counter (null until a resolve with
    // a world), its value then, and what the id named.
    mutable const std::uint64_t* epochOf_ = nullptr;
    mutable std::uint64_t epochSeen_ = 0;
    mutable Component* cached_ = nullptr;
};

template <class T>
class CompRef : public AnyCompRef {
public:
    CompRef() = default;
    CompRef(T* c) : AnyCompRef(c) {}  // NOLINT: a component converts to its handle
    T* tryGet() const { return static_cast<T*>(tryGetAny()); }
    T& get() const {
        if (T* t = tryGet()) return *t;
        throwMissing(T::className());
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
};

// Scripts copy references freely (fields, lists, lambdas): none may allocate.
static_assert(std::is_trivially_copyable_v<ObjectRef> && std::is_trivially_copyable_v<AnyCompRef>);

}  // namespace tb
