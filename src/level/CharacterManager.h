#pragma once
// Shows the chosen character's model at the start of the play scene and
// points the follow camera at it.
#include "platform/engine/script.h"
#include "platform/view/camera.h"

#include <vector>

namespace tb::game {

class CharacterManager : public Script {
public:
    static const char* className() { return "CharacterManager"; }
    static void describe(ScriptClass<CharacterManager>& c) {
        c.field("characters", &CharacterManager::characters).field("charaterCamera", &CharacterManager::charaterCamera);
    }

    std::vector<ObjectRef> characters;
    CompRef<FollowCamera> charaterCamera;

    void start() override;
};

}  // namespace tb::game
