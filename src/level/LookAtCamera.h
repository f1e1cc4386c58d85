#pragma once
// Keeps an object turned towards the main camera, in steps of six seconds.
#include "platform/engine/script.h"

namespace tb::game {

class LookAtCamera : public Script {
public:
    static constexpr float kPeriod = 6.0f;

    static const char* className() { return "LookAtCamera"; }
    static void describe(ScriptClass<LookAtCamera>& c) {
        c.field("mianCamera", &LookAtCamera::mianCamera);
        c.method<&LookAtCamera::LookCamera>("LookCamera");
    }

    ObjectRef mianCamera;

    void start() override;
    void LookCamera();
};

}  // namespace tb::game
