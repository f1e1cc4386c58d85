/*
 * Looks up fields, methods, tasks and classes by exact name, scanning in registration order: the
 * first of two equal names wins, and an unknown name gives null. Results stay owned by their
 * lists.
 */
#include "platform/core/script_class.h"

namespace tb {

template <class T>
static const T* findByName(const std::vector<T>& list, std::string_view name) {
    for (const T& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

const FieldInfo* ClassInfo::field(std::string_view n) const { return findByName(fields, n); }
const MethodInfo* ClassInfo::method(std::string_view n) const { return findByName(methods, n); }
const TaskInfo* ClassInfo::task(std::string_view n) const { return findByName(tasks, n); }

const ClassInfo* ScriptRegistry::find(std::string_view name) const {
    for (const auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

}  // namespace tb
