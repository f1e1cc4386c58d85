// Fallback factories for subsystems whose full versions live elsewhere; each
// full version replaces its factory here when it lands.
#include "platform/anim/animation.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_system.h"

#include <memory>

namespace tb {

std::unique_ptr<Physics> makePhysics(Engine& engine) { return std::make_unique<Physics>(engine); }
std::unique_ptr<Animation> makeAnimation(Engine& engine) { return std::make_unique<Animation>(engine); }

}  // namespace tb
