/*
 * Runs a controller as a state machine over an array of parameter values. setController() fills
 * the array from the defaults and enters state 0; after that each evaluate() adds the frame's
 * time, takes at most one transition, and lets the current state's curves write their float
 * parameters. Names and handles both resolve to an index into that array, where bools and triggers
 * share one field. A value a script sets on a driven parameter lasts until the next drive.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/loop_time.h"
#include "platform/core/engine_services.h"
#include "platform/core/world.h"

#include <cmath>

namespace tb {

namespace {
const std::string kNoState;
}

void Animator::awake() {
    AnimationSystem* system = animationSystem(engine());
    // Null when the engine runs some other kind of Animation; this animator is then neither
    // registered nor given its controller here.
    if (!system) return;
    system->add(*this);
    // A controller set from code before awake() is kept; the field is loaded only when there is
    // none.
    if (!ctl_ && !controller.empty()) setController(system->controller(controller));
}

void Animator::onDestroy() {
    if (AnimationSystem* system = animationSystem(engine())) system->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> ctl) {
    ctl_ = std::move(ctl);
    values_.clear();
    // With no controller the state stays -1, which makes evaluate() do nothing and
    // currentStateName() return an empty name.
    state_ = -1;
    if (!ctl_) return;
    for (const AnimParameter& p : ctl_->parameters) values_.push_back({p.defaultFloat, p.defaultBool});
    enter(0);
    // Drives at time 0 so that driven parameters are right before the first evaluate(). The
    // controller must have a state 0, as drive() indexes it straight away.
    drive();
}

int Animator::param(std::string_view name) const { return ctl_ ? ctl_->parameterIndex(name) : -1; }

int Animator::param(const AnimParam& p) const {
    // Same owner: the handle's controller is this one (both empty without one).
    if (!p.controller_.owner_before(ctl_) && !ctl_.owner_before(p.controller_)) return p.index_;
    // A miss is remembered as well: an unknown name stores -1 and is not searched for again until
    // the controller changes.
    p.controller_ = ctl_;
    p.index_ = param(p.name_);
    return p.index_;
}

// Unknown parameters (index -1) read as 0/false and are ignored on write, as
// a controller without that parameter would.
float Animator::floatAt(int i) const { return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)].f; }
bool Animator::boolAt(int i) const { return i >= 0 && values_[static_cast<std::size_t>(i)].b; }
void Animator::setFloatAt(int i, float value) {
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
void Animator::setBoolAt(int i, bool value) {
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

float Animator::getFloat(std::string_view name) const { return floatAt(param(name)); }
void Animator::setFloat(std::string_view name, float value) { setFloatAt(param(name), value); }
bool Animator::getBool(std::string_view name) const { return boolAt(param(name)); }
void Animator::setBool(std::string_view name, bool value) { setBoolAt(param(name), value); }
// A trigger is a bool that stays set, across frames and state changes, until a transition uses it
// up or resetTrigger() clears it.
void Animator::setTrigger(std::string_view name) { setBool(name, true); }
void Animator::resetTrigger(std::string_view name) { setBool(name, false); }

void Animator::setFloat(const AnimParam& p, float value) { setFloatAt(param(p), value); }
bool Animator::getBool(const AnimParam& p) const { return boolAt(param(p)); }
void Animator::setBool(const AnimParam& p, bool value) { setBoolAt(param(p), value); }

const std::string& Animator::currentStateName(int layer) const {
    if (layer != 0 || !ctl_ || state_ < 0) return kNoState;
    return ctl_->states[static_cast<std::size_t>(state_)].name;
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0.0f;
}

// Call this only for a transition whose source state already matches, since testing a trigger also
// clears it. A looping state never satisfies End.
bool Animator::holds(const AnimTransition& t) {
    const AnimState& s = ctl_->states[static_cast<std::size_t>(state_)];
    switch (t.when) {
        case AnimTransition::When::End: return !s.loop && stateTime_ >= s.length;
        case AnimTransition::When::BoolTrue: return values_[static_cast<std::size_t>(t.parameter)].b;
        case AnimTransition::When::BoolFalse: return !values_[static_cast<std::size_t>(t.parameter)].b;
        case AnimTransition::When::Trigger: {
            bool& set = values_[static_cast<std::size_t>(t.parameter)].b;
            if (!set) return false;
            set = false;  // a trigger is used up by the transition it fires
            return true;
        }
    }
    return false;
}

void Animator::drive() {
    const AnimState& s = ctl_->states[static_cast<std::size_t>(state_)];
    const float t = s.loop ? loopTime(stateTime_, s.length, loops_) : stateTime_;
    for (const AnimDrive& d : s.drives) values_[static_cast<std::size_t>(d.parameter)].f = d.curve.at(t);
}

void Animator::evaluate(float dt) {
    if (!ctl_ || state_ < 0) return;
    stateTime_ += dt;
    // Transitions from any state come first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimTransition& t : ctl_->transitions) {
            // The source is checked before holds() so that a trigger is not spent on a transition
            // that cannot be taken. Pass 0 admits only from < 0, pass 1 only the current state's
            // own.
            if ((pass == 0) != (t.from < 0) || (pass == 1 && t.from != state_)) continue;
            if (holds(t)) {
                // Time past the end is dropped: a state of length 1.0 at 0.95 with dt 0.1 reaches
                // 1.05, and the next state starts at 0, not 0.05. Returning here means a chain of
                // two transitions takes two evaluations.
                enter(t.to);
                drive();
                return;
            }
        }
    drive();
}

}  // namespace tb
