/*
 * Shows the loading panel, if there is one, then requests the scene.
 */
#include "state/SceneLink.h"

#include "platform/core/object.h"

namespace tb::game {

void SceneLink::Open() {
    if (GameObject* panel = loading.tryGet()) panel->setActive(true);
    scenes().load(scene);
}

}  // namespace tb::game
