#pragma once
// A handler bound by name from a scene file ("@/Canvas:GameManager.Pause",
// optionally with one int argument: "...LevelSelected(7)").
#include "platform/core/ref.h"

namespace tb {

struct MethodInfo;

struct MethodBinding {
    AnyCompRef target;
    const MethodInfo* method = nullptr;
    int arg = 0;
    bool bound() const { return method != nullptr; }
    // Calls the handler as a hook call: a missing reference inside it is
    // logged and ends the call.
    void call(std::string_view hookLabel = "onClick") const;
};

}  // namespace tb
