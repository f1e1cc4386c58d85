#pragma once
// Animation: controllers and clip players evaluated once a frame, each
// followed by the root-motion hook of its object's scripts.
namespace tb {

class Engine;

class Animation {
public:
    explicit Animation(Engine& engine) : engine_(engine) {}
    virtual ~Animation() = default;
    virtual void evaluate() {}

protected:
    Engine& engine_;
};

}  // namespace tb
