#pragma once
// The start scene's script: keeps the screen awake for the whole run and,
// when the loading bar reaches its end, moves on to the main menu.
#include "platform/engine/script.h"

namespace tb::game {

class Loading : public Script {
public:
    static const char* className() { return "Loading"; }
    static void describe(ScriptClass<Loading>& c) { c.method<&Loading::LoadingBarMoment>("LoadingBarMoment"); }

    void start() override;
    void LoadingBarMoment();
};

}  // namespace tb::game
