#pragma once
// The level board's hover marker, on each selectable level object: while the
// object tagged "ttr" is inside it, the object grows and presses count.
#include "platform/engine/script.h"

namespace tb::game {

class col : public Script {
public:
    static const char* className() { return "col"; }
    static void describe(ScriptClass<col>&) {}

    void start() override {}
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace tb::game
