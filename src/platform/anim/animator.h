#pragma once
// The animator: runs one AnimatorController on its object. Scripts set and
// read its parameters and ask for the current state of layer 0 (the only
// layer). Each frame the animation system advances it and then calls the
// object's onAnimatorMove hooks; the clips' own root motion is never applied,
// so the hook is the only thing that moves the object.
#include "platform/anim/anim_param.h"
#include "platform/anim/controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/script_class.h"

#include <cstddef>
#include <cstdint>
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
    // The same, through a handle that finds the parameter once. Inline for
    // the handle found in this controller: a walker reads its speed so each frame.
    float getFloat(const AnimParam& p) const {
        if (!p.controller_.owner_before(ctl_) && !ctl_.owner_before(p.controller_))
            return p.index_ < 0 ? 0.0f : values_[static_cast<std::size_t>(p.index_)].f;
        return floatAt(param(p));
    }
    void setFloat(const AnimParam& p, float value);
    bool getBool(const AnimParam& p) const;
    void setBool(const AnimParam& p, bool value);
    void setTrigger(const AnimParam& p) { setBool(p, true); }
    void resetTrigger(const AnimParam& p) { setBool(p, false); }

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
    int param(const AnimParam& p) const;
    float floatAt(int i) const;
    bool boolAt(int i) const;
    void setFloatAt(int i, float value);
    void setBoolAt(int i, bool value);
    void enter(int state);
    bool holds(const AnimTransition& t);
    [[gnu::always_inline]] inline void drive();  // in evaluate(), every animator every frame

    // For the animation system's root-motion walk: the components of the
    // object that have the onAnimatorMove hook, in list order with their
    // places in the list, as of World::componentEpoch() `moversEpoch_`
    // (0: never gathered). A component only leaves the list when it is
    // released, which changes the epoch, so the pointers stay good meanwhile.
    friend class AnimationSystem;
    struct Mover {
        Component* component;
        std::size_t place;
    };
    std::vector<Mover> movers_;
    std::uint64_t moversEpoch_ = 0;

    std::shared_ptr<const AnimatorController> ctl_;
    std::vector<Value> values_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    double loops_ = 0.0;  // whole lengths of the state's loop the last drive found (loopTime)
};

}  // namespace tb
