#pragma once
// Animation: controllers and clip players evaluated once a frame, each
// followed by the root-motion hook of its object's scripts.
#include <memory>

namespace tb {

class EngineServices;

class Animation {
public:
    explicit Animation(EngineServices& engine) : engine_(engine) {}
    virtual ~Animation() = default;
    virtual void evaluate() {}

protected:
    EngineServices& engine_;
};

// The animation this engine runs (animation_system.cpp).
std::unique_ptr<Animation> makeAnimation(EngineServices& engine);

}  // namespace tb
