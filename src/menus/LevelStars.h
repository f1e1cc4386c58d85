#pragma once
// Beside a level panel or the level board: each level's stars, as the
// character the levels belong to has earned them, shown again whenever the
// levels are shown.
#include "platform/engine/script.h"

#include <glm/vec4.hpp>
#include <vector>

namespace tb::game {

class LevelStars : public Script {
public:
    static const char* className() { return "LevelStars"; }
    static void describe(ScriptClass<LevelStars>& c);

    std::vector<ObjectRef> levels;  // in level order: element i is level i + 1
    int character = 0;
    int starsChild = 0;  // the child of each level object that holds its row of stars
    glm::vec4 earnedColor{1.0f};
    glm::vec4 missingColor{1.0f};

    void onEnable() override;
};

}  // namespace tb::game
