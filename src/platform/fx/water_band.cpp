#include "platform/fx/water_band.h"

#include "platform/core/engine_services.h"
#include "platform/core/object.h"
#include "platform/fx/particle_emitter.h"
#include "platform/time/clock.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace tb {

bool waterBandHolds(float depth, float speed, float fromDepth, float toDepth, float minSpeed) {
    return depth >= fromDepth && depth <= toDepth && speed >= minSpeed;
}

void WaterBand::describe(ScriptClass<WaterBand>& c) {
    c.field("watch", &WaterBand::watch)
        .field("water", &WaterBand::water)
        .field("fromDepth", &WaterBand::fromDepth)
        .field("toDepth", &WaterBand::toDepth)
        .field("minSpeed", &WaterBand::minSpeed)
        .field("onSurface", &WaterBand::onSurface);
}

void WaterBand::start() { applies_ = !engine().options().headless; }

// Before the emitter's own late step (a lower execution order), so this
// frame's particles leave from where the band puts the emitter.
void WaterBand::lateUpdate() {
    if (!applies_) return;
    GameObject& self = gameObject();
    const GameObject* surface = water.tryGet();
    ParticleEmitter* emitter = self.getComponent<ParticleEmitter>();
    if (!surface || !emitter) return;
    const GameObject* watched = watch.tryGet();
    const glm::vec3 at = watched ? watched->position() : self.position();
    const float dt = engine().clock().deltaTime();
    float speed = 0.0f;
    if (seen_ && dt > 0.0f) speed = glm::length(glm::vec2(at.x - last_.x, at.z - last_.z)) / dt;
    // A paused frame keeps what the last moving one decided.
    if (!seen_ || dt > 0.0f) holds_ = waterBandHolds(surface->position().y - at.y, speed, fromDepth, toDepth, minSpeed);
    last_ = at;
    seen_ = true;
    emitter->emitting = holds_;
    if (onSurface) self.setPosition(glm::vec3(at.x, surface->position().y, at.z));
}

}  // namespace tb
