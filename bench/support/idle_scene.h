#pragma once
// The idle benches' scene: objects whose per-frame hook does nothing, so what
// a frame costs is the loop itself.
#include "platform/engine/script.h"

#include <string>

namespace tb::bench {

class Idle : public Script {
public:
    static const char* className() { return "Idle"; }
    static void describe(ScriptClass<Idle>&) {}
    void update() override {}
};

// `count` objects, each with an Idle script.
std::string idleScene(int count);

}  // namespace tb::bench
