#include "platform/physics/rigidbody.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace tb {

// Colliders look their body up again after any body comes or goes.
void Rigidbody::awake() { engine().physics().bodiesChanged(); }

void Rigidbody::onDestroy() { engine().physics().bodiesChanged(); }

}  // namespace tb
