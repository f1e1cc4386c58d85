/*
 * Sets the device never to sleep; loads the menu when called.
 */
#include "state/Loading.h"

namespace tb::game {

void Loading::start() { device().setSleepTimeout(Device::kSleepNever); }

void Loading::LoadingBarMoment() {
    scenes().load("MainMenu");
    log().info("Main Menu");
}

}  // namespace tb::game
