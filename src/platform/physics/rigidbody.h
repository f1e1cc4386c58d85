#pragma once
// A rigid body marks the colliders on its object and below as moving ones:
// trigger contacts count only for pairs where at least one side has a body.
// Bodies here move only when scripts move their objects; the gravity switch
// is kept for the scripts that turn it off, nothing falls.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

namespace tb {

class Rigidbody : public Component {
public:
    static const char* className() { return "Rigidbody"; }
    static void describe(ScriptClass<Rigidbody>& c) {
        c.field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("mass", &Rigidbody::mass);
    }

    bool useGravity = true;
    bool isKinematic = false;
    float mass = 1.0f;

    void awake() override;
    void onDestroy() override;
};

}  // namespace tb
