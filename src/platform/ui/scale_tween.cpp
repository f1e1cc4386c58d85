/*
 * Moves an object's scale to a target by the game clock. tweenScale finds or adds the component
 * and calls begin, which records the start. Each update then works out the scale from the total
 * elapsed time, not from the previous step, until the target is reached.
 */
#include "platform/ui/scale_tween.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"
#include "platform/core/object.h"
#include "platform/device/log.h"

#include <algorithm>

namespace tb {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
    }
    return t;
}

void ScaleTween::begin(glm::vec3 target, float seconds, Ease ease) {
    from_ = gameObject().localScale();
    to_ = target;
    seconds_ = seconds;
    ease_ = ease;
    // Measured from now in game time, so the end lands on time even though a
    // freshly added component first updates in the next frame.
    startTime_ = engine().clock().time();
    running_ = true;
    // With no duration t counts as 1, so the target is set at once instead of at the next update.
    if (seconds_ <= 0.0f) update();
}

void ScaleTween::update() {
    if (!running_) return;
    const double elapsed = engine().clock().time() - startTime_;
    // Half a second into a 2 second tween t is 0.25, so a scale going from 1 to 3 stands at 1.5.
    const float t = seconds_ > 0.0f ? static_cast<float>(elapsed / seconds_) : 1.0f;
    const float k = applyEase(ease_, t);
    gameObject().localScale() = from_ + (to_ - from_) * k;
    if (t >= 1.0f) {
        // Written exactly, since the sum above may miss the target by rounding.
        gameObject().localScale() = to_;
        running_ = false;
    }
}

bool tweenScale(GameObject& object, glm::vec3 target, float seconds, Ease ease) {
    ScaleTween* tween = object.getComponent<ScaleTween>();
    if (!tween) {
        EngineServices& engine = object.world().engine();
        const ClassInfo* cls = engine.registry().find(ScaleTween::className());
        if (!cls) {
            engine.log().errorf("cannot tween the scale of {}: no tween class registered", object.path());
            return false;
        }
        tween = dynamic_cast<ScaleTween*>(&object.world().addComponent(object, *cls));
    }
    tween->begin(target, seconds, ease);
    return true;
}

}  // namespace tb
