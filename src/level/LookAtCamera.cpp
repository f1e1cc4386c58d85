/*
 * Finds the object tagged MainCamera at start, then turns towards it every kPeriod seconds.
 */
#include "level/LookAtCamera.h"

#include "level/checked.h"

namespace tb::game {

void LookAtCamera::start() {
    mianCamera = withTag(world(), "MainCamera").ref();
    invokeRepeating("LookCamera", 0.0f, kPeriod);
}

void LookAtCamera::LookCamera() { self().lookAt(mianCamera->position()); }

}  // namespace tb::game
