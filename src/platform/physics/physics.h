#pragma once
// Trigger physics: colliders, overlap tracking and ray casts. Each physics
// step recomputes overlaps and delivers enter/exit events after the step.
#include <memory>

namespace tb {

class EngineServices;

class Physics {
public:
    explicit Physics(EngineServices& engine) : engine_(engine) {}
    virtual ~Physics() = default;
    // Recomputes overlaps and raises trigger enter/exit on both sides.
    virtual void step() {}

protected:
    EngineServices& engine_;
};

// The physics this engine runs (trigger_physics.cpp).
std::unique_ptr<Physics> makePhysics(EngineServices& engine);

}  // namespace tb
