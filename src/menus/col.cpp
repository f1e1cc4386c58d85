#include "menus/col.h"

#include "menus/LevelSelection.h"
#include "platform/physics/collider.h"

namespace tb::game {

void col::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("ttr")) return;
    LevelSelection::flag = true;
    self().localScale() = glm::vec3(3.0f);
}

// Leaving one object clears the flag even when the marker is already inside
// another one.
void col::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("ttr")) return;
    self().localScale() = glm::vec3(2.0f);
    LevelSelection::flag = false;
}

}  // namespace tb::game
