#pragma once
// Trigger physics: colliders, overlap tracking and ray casts. Each physics
// step recomputes overlaps and delivers enter/exit events after the step.
namespace tb {

class Engine;

class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    virtual ~Physics() = default;
    // Recomputes overlaps and raises trigger enter/exit on both sides.
    virtual void step() {}

protected:
    Engine& engine_;
};

}  // namespace tb
