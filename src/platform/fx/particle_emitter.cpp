/*
 * Connects a scene object to its own particle simulation. Starting decides whether this run
 * simulates at all and seeds the generator; after that, burst requests gather in the simulation
 * until the late step, which passes on the object's pose and the emitter itself as the parameters.
 * Disabling empties the simulation but does not reseed it.
 */
#include "platform/fx/particle_emitter.h"

#include "platform/core/engine_services.h"
#include "platform/device/settings.h"
#include "platform/time/clock.h"
#include "platform/core/object.h"

namespace tb {

void ParticleEmitter::describe(ScriptClass<ParticleEmitter>& c) {
    c.field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("lifetimeJitter", &ParticleEmitter::lifetimeJitter)
        .field("speed", &ParticleEmitter::speed)
        .field("speedJitter", &ParticleEmitter::speedJitter)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("radius", &ParticleEmitter::radius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("sizeStart", &ParticleEmitter::sizeStart)
        .field("sizeEnd", &ParticleEmitter::sizeEnd)
        .field("colorStart", &ParticleEmitter::colorStart)
        .field("colorEnd", &ParticleEmitter::colorEnd)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("emitting", &ParticleEmitter::emitting)
        .field("seed", &ParticleEmitter::seed);
    c.method<&ParticleEmitter::Burst>("Burst");
}

void ParticleEmitter::start() {
    simulates_ = !engine().options().headless;
    // The object's index is mixed in so that emitters sharing a seed still differ. The unsigned
    // product simply wraps, for a negative seed too.
    sim_.seed(static_cast<std::uint32_t>(seed) * 2654435761u + gameObject().id().index);
}

void ParticleEmitter::Burst() {
    // Counted before the check, so headless runs count it too. The burst size is read now, but the
    // particles appear at the next late step.
    ++bursts_;
    if (simulates_) sim_.requestBurst(burst);
}

// Late, so the particles leave from where the object ended up this frame.
void ParticleEmitter::lateUpdate() {
    if (!simulates_) return;
    const GameObject& o = gameObject();
    sim_.step(*this, engine().clock().deltaTime(), emitting, o.position(), o.rotation());
}

// A hidden emitter's particles go with it; shown again it starts afresh.
void ParticleEmitter::onDisable() { sim_.clear(); }

}  // namespace tb
