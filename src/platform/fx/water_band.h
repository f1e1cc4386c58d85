#pragma once
// Runs the particle emitter on its object only while what it watches is
// within a band of depths of the water surface and moving fast enough:
// foam where the predator breaks the surface, motes around an eye under
// water. With `onSurface` the emitter rides on the surface over what it
// watches, so foam lies on the water, not on the body. Headless runs build no
// particles, so this does nothing there either.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"

#include <glm/vec3.hpp>

namespace tb {

class WaterBand : public Component {
public:
    static const char* className() { return "WaterBand"; }
    static void describe(ScriptClass<WaterBand>& c);

    ObjectRef watch;         // whose depth counts (unset: this object's own)
    ObjectRef water;         // the surface: its height
    float fromDepth = 0.0f;  // metres under the surface (negative: above it)
    float toDepth = 1.0f;
    float minSpeed = 0.0f;  // metres a second across the water
    bool onSurface = false;

    // Whether the band held at the last frame (always false headless).
    bool holds() const { return holds_; }

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 last_{0.0f};
    bool seen_ = false;
    bool applies_ = false;
    bool holds_ = false;
};

// The band's rule on its own: a depth under the surface and a speed across it.
bool waterBandHolds(float depth, float speed, float fromDepth, float toDepth, float minSpeed);

}  // namespace tb
