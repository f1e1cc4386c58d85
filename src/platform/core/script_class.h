#pragma once
// Registration of component classes: each class declares, in one static
// describe() function, the public fields a scene file may set and the methods
// reachable by name (scheduled calls, delayed tasks, button bindings).
// Member functions are bound at compile time, so a call by name is one
// indirect call through a plain function pointer.
#include "platform/core/component.h"
#include "platform/core/data.h"
#include "platform/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tb {

class FieldContext;
class Task;  // a delayed task (platform/time/task.h); complete where a class registers one

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Parses the value into the component; throws FieldError on bad input.
    std::function<void(Component&, const DataValue&, FieldContext&)> set;
    // For reference fields: the object referred to now (the driver's @Class.field).
    std::function<GameObject*(Component&)> objectOf;
};

struct MethodInfo {
    std::string name;
    bool takesInt = false;
    void (*call)(Component&, int) = nullptr;
};

struct TaskInfo {
    std::string name;
    bool takesInt = false;
    Task (*start)(Component&, int) = nullptr;
};

struct ClassInfo {
    std::string name;
    int executionOrder = 0;  // lower runs first; ties keep creation order
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component&) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<TaskInfo> tasks;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    const TaskInfo* task(std::string_view n) const;
};

template <class T>
class ScriptClass {
public:
    explicit ScriptClass(ClassInfo& info) : info_(info) {}

    // `member` may belong to a base class of T (scripts that share fields).
    template <class F, class B>
    ScriptClass& field(std::string name, F B::*member);

    template <auto Fn>
    ScriptClass& method(std::string name) {
        using Sig = decltype(Fn);
        if constexpr (std::is_invocable_v<Sig, T&>) {
            info_.methods.push_back({std::move(name), false, [](Component& c, int) { (static_cast<T&>(c).*Fn)(); }});
        } else {
            info_.methods.push_back(
                {std::move(name), true, [](Component& c, int arg) { (static_cast<T&>(c).*Fn)(arg); }});
        }
        return *this;
    }

    template <auto Fn>
    ScriptClass& task(std::string name) {
        using Sig = decltype(Fn);
        if constexpr (std::is_invocable_v<Sig, T&>) {
            info_.tasks.push_back(
                {std::move(name), false, [](Component& c, int) { return (static_cast<T&>(c).*Fn)(); }});
        } else {
            info_.tasks.push_back(
                {std::move(name), true, [](Component& c, int arg) { return (static_cast<T&>(c).*Fn)(arg); }});
        }
        return *this;
    }

    ClassInfo& info() { return info_; }

private:
    ClassInfo& info_;
};

// A hook counts as overridden when T (or a class between T and Component)
// declares it: &T::update then has a member-pointer type other than Component's.
template <class T>
unsigned overriddenHooks() {
    unsigned m = 0;
#define TB_HOOK_BIT(fn, bit, ...) \
    if (!std::is_same_v<decltype(&T::fn), void (Component::*)(__VA_ARGS__)>) m |= bit;
    TB_HOOK_BIT(awake, HookAwake)
    TB_HOOK_BIT(onEnable, HookOnEnable)
    TB_HOOK_BIT(start, HookStart)
    TB_HOOK_BIT(fixedUpdate, HookFixedUpdate)
    TB_HOOK_BIT(onTriggerEnter, HookTriggerEnter, Collider&)
    TB_HOOK_BIT(onTriggerExit, HookTriggerExit, Collider&)
    TB_HOOK_BIT(update, HookUpdate)
    TB_HOOK_BIT(onAnimatorMove, HookAnimatorMove)
    TB_HOOK_BIT(lateUpdate, HookLateUpdate)
    TB_HOOK_BIT(onDisable, HookOnDisable)
    TB_HOOK_BIT(onDestroy, HookOnDestroy)
#undef TB_HOOK_BIT
    return m;
}

class ScriptRegistry {
public:
    // T needs a static className() and a static describe(ScriptClass<T>&).
    template <class T>
    ClassInfo& add(int executionOrder = 0) {
        auto info = std::make_unique<ClassInfo>();
        info->name = T::className();
        info->executionOrder = executionOrder;
        info->hooks = overriddenHooks<T>();
        info->create = [] { return std::make_unique<T>(); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        ScriptClass<T> builder(*info);
        T::describe(builder);
        classes_.push_back(std::move(info));
        return *classes_.back();
    }
    const ClassInfo* find(std::string_view name) const;
    const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes_; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
};

}  // namespace tb

#include "platform/core/fields.h"

template <class T>
template <class F, class B>
tb::ScriptClass<T>& tb::ScriptClass<T>::field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a field must belong to the class or one of its bases");
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<F>::typeName();
    f.set = [member](Component& c, const DataValue& v, FieldContext& ctx) {
        FieldCodec<F>::parse(static_cast<T&>(c).*member, v, ctx);
    };
    if constexpr (std::is_same_v<F, ObjectRef>) {
        f.objectOf = [member](Component& c) { return (static_cast<T&>(c).*member).tryGet(); };
    } else if constexpr (std::is_base_of_v<AnyCompRef, F>) {
        f.objectOf = [member](Component& c) -> GameObject* {
            Component* t = (static_cast<T&>(c).*member).tryGetAny();
            return t ? &t->gameObject() : nullptr;
        };
    }
    info_.fields.push_back(std::move(f));
    return *this;
}
