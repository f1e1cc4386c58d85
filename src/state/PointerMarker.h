#pragma once
// Keeps its object under the pointer on a plane of constant z in front of
// the main camera: the level board's hover marker (tagged "ttr"), whose
// entry into a level object's trigger volume lets presses count there.
#include "platform/core/script.h"

namespace tb::game {

class PointerMarker : public Script {
public:
    static const char* className() { return "PointerMarker"; }
    static void describe(ScriptClass<PointerMarker>& c) { c.field("planeZ", &PointerMarker::planeZ); }

    float planeZ = 0.0f;  // world z of the plane the marker slides on

    // Before the board's own per-frame ray cast sees the press.
    void fixedUpdate() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};

}  // namespace tb::game
