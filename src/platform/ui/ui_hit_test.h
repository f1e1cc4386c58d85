#pragma once
// What a finger on the reference screen would touch (the same layout as
// screenRectOf, so what is drawn somewhere is hit there). UI elements are
// drawn in scene order (parents under their children, earlier siblings under
// later ones), so the topmost element is the last one in that order.
#include <glm/vec2.hpp>

#include <vector>

namespace tb {

class Button;
class GameObject;
class World;

// Whether an active object catches a pointer at all: an enabled image that is
// a raycast target, or a button without any image.
bool catchesPointer(const GameObject& object);

// Every object under `point` that catches the pointer, topmost first.
// Elements scaled down to nothing (a shrunk popup) are never hit.
std::vector<GameObject*> uiHitsAt(const World& world, glm::vec2 point);

// The button that a press on `hit` reaches: its own or the nearest
// ancestor's (a lock icon over a level button presses that button).
Button* buttonReachedFrom(GameObject* hit);

// The button a press at `point` reaches, or nullptr.
Button* buttonAt(const World& world, glm::vec2 point);

}  // namespace tb
