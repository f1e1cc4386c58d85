#pragma once
// A button's way to a scene that no screen script leads to: the main menu's
// level-board button uses it. Shows the loading panel and loads the scene at
// the end of the frame, as the screens' own transitions do.
#include "platform/engine/script.h"

#include <string>

namespace tb::game {

class SceneLink : public Script {
public:
    static const char* className() { return "SceneLink"; }
    static void describe(ScriptClass<SceneLink>& c) {
        c.field("scene", &SceneLink::scene).field("loading", &SceneLink::loading);
        c.method<&SceneLink::Open>("Open");
    }

    std::string scene;
    ObjectRef loading;  // optional

    void Open();
};

}  // namespace tb::game
