#pragma once
// A loading bar that fills over `duration` seconds of game time and then calls
// its `onComplete` handler once (the start scene moves on from there).
#include "platform/core/component.h"
#include "platform/core/method_binding.h"
#include "platform/core/script_class.h"

namespace tb {

class LoadingBar : public Component {
public:
    static const char* className() { return "LoadingBar"; }
    static void describe(ScriptClass<LoadingBar>& c) {
        c.field("duration", &LoadingBar::duration).field("onComplete", &LoadingBar::onComplete);
    }

    float duration = 1.5f;     // seconds to fill
    MethodBinding onComplete;  // called once when full

    float progress() const { return duration > 0 ? (elapsed_ < duration ? elapsed_ / duration : 1.0f) : 1.0f; }
    void update() override;

private:
    float elapsed_ = 0.0f;
    bool done_ = false;
};

}  // namespace tb
