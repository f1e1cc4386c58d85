#pragma once
// The play screen's line on how to play: the keys on a desktop, the touch
// controls on a phone (the engine's touchScreen option).
#include "platform/engine/script.h"
#include "platform/ui/text.h"

namespace tb::game {

class ControlsHint : public Script {
public:
    static const char* className() { return "ControlsHint"; }
    static void describe(ScriptClass<ControlsHint>&) {}

    void start() override {
        if (Text* t = self().getComponent<Text>())
            t->text = words(engine().options().touchScreen ? "hud.hint_touch" : "hud.hint_keys");
    }
};

}  // namespace tb::game
