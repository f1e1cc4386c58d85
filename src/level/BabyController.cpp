#include "level/BabyController.h"

namespace tb::game {

void BabyController::start() {
    if (!IsbabySitting || babies.empty()) return;  // an empty set has nothing to show
    babies[static_cast<std::size_t>(random().range(0, static_cast<int>(babies.size())))]->setActive(true);
}

}  // namespace tb::game
