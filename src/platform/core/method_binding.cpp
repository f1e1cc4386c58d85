/*
 * Resolves the target anew on each call, and does nothing if that yields no component or no method
 * is bound.
 */
#include "platform/core/method_binding.h"

#include "platform/core/script_class.h"
#include "platform/core/world.h"

namespace tb {

void MethodBinding::call(std::string_view hookLabel) const {
    Component* c = target.tryGetAny();
    if (!c || !method) return;
    c->world().callMethod(*c, *method, arg);
}

}  // namespace tb
