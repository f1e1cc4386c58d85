#pragma once
// A scale tween: moves an object's local scale from where it stands to a
// target over a time, shaped by an ease curve. Counts scaled game time, so a
// paused game holds the tween where it is.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec3.hpp>

namespace tb {

class GameObject;

enum class Ease { Linear };

// The eased fraction for a linear progress t in [0, 1].
float applyEase(Ease ease, float t);

class ScaleTween : public Component {
public:
    static const char* className() { return "ScaleTween"; }
    static void describe(ScriptClass<ScaleTween>&) {}

    void begin(glm::vec3 target, float seconds, Ease ease);
    bool running() const { return running_; }
    void update() override;

private:
    glm::vec3 from_{1.0f};
    glm::vec3 to_{1.0f};
    double startTime_ = 0.0;
    float seconds_ = 0.0f;
    Ease ease_ = Ease::Linear;
    bool running_ = false;
};

// Starts scaling `object` from its current scale to `target`. A tween already
// running on the object is replaced and the new one starts from where it got
// to. Returns false (with a log line) when the engine has no tween class.
bool tweenScale(GameObject& object, glm::vec3 target, float seconds, Ease ease);

}  // namespace tb
