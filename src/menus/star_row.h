#pragma once
// A row of star sprites, UI images or sprites in the world alike: the first
// `earned` children in the earned colour, the rest in the missing one.
#include <glm/vec4.hpp>

namespace tb {
class GameObject;
}

namespace tb::game {

void paintStarRow(GameObject& row, int earned, const glm::vec4& earnedColor, const glm::vec4& missingColor);

}  // namespace tb::game
