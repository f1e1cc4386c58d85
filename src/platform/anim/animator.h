#pragma once
// The animator: runs one AnimatorController on its object. Scripts set and
// read its parameters and ask for the current state of layer 0 (the only
// layer). Each frame the animation system advances it and then calls the
// object's onAnimatorMove hooks; the clips' own root motion is never applied,
// so the hook is the only thing that moves the object.
#include "platform/anim/controller.h"
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Animator : public Component {
public:
    static const char* className() { return "Animator"; }
    static void describe(ScriptClass<Animator>& c) { c.field("controller", &Animator::controller); }

    // A file under the scenes folder ("controllers/shark.toml"), or the
    // controller's text itself (anything with a line break).
    std::string controller;

    void setController(std::shared_ptr<const AnimatorController> ctl);
    bool hasController() const { return ctl_ != nullptr; }

    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool triggerSet(std::string_view name) const { return getBool(name); }

    // The current state of layer 0 ("" without a controller) and its time.
    const std::string& currentStateName(int layer = 0) const;
    float stateTime() const { return stateTime_; }

    // One evaluation: take the first transition whose condition holds, then
    // advance the state's time and drive its parameters.
    void evaluate(float dt);

    void awake() override;
    void onDestroy() override;

private:
    struct Value {
        float f = 0.0f;
        bool b = false;
    };
    int param(std::string_view name) const;
    void enter(int state);
    bool holds(const AnimTransition& t);
    void drive();

    std::shared_ptr<const AnimatorController> ctl_;
    std::vector<Value> values_;
    int state_ = -1;
    float stateTime_ = 0.0f;
};

}  // namespace tb
