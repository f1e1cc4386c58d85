#include "platform/physics/rigidbody.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/physics/trigger_physics.h"

namespace tb {

// Colliders look their body up again after any body comes or goes.
void Rigidbody::awake() {
    if (TriggerPhysics* p = triggerPhysics(engine())) p->bodiesChanged();
}

void Rigidbody::onDestroy() {
    if (TriggerPhysics* p = triggerPhysics(engine())) p->bodiesChanged();
}

}  // namespace tb
