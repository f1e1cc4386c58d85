#pragma once
// Keeps its object under the pointer on a plane of constant z in front of
// the main camera: the level board's hover marker (tagged "ttr"), whose
// entry into a level object's trigger volume lets presses count there.
#include "platform/engine/script.h"

namespace tb::game {

class PointerMarker : public Script {
public:
    static const char* className() { return "PointerMarker"; }
    static void describe(ScriptClass<PointerMarker>& c) { c.field("planeZ", &PointerMarker::planeZ); }

    float planeZ = 0.0f;  // world z of the plane the marker slides on

    // Registered to run before other scripts (see the registry), so that
    // in the frame of a tap the marker already stands under the pointer and
    // its contacts are current when the board reads the press: a tap on a
    // phone has no hover before it, and most frames run no physics step.
    void fixedUpdate() override { follow(); }
    void update() override {
        follow();
        syncContacts();
    }

private:
    void follow();
    void syncContacts();
};

}  // namespace tb::game
