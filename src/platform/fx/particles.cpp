/*
 * Advances a pool of particles one time step at a time, with random variation drawn from a private
 * generator. A step first ages and moves the living, then adds the waiting burst to the whole
 * particles the rate has built up, and emits as many as there is room for. Size and colour are
 * computed from age on request, not stored.
 */
#include "platform/fx/particles.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

float ParticleSim::uniform() {
    // xorshift32: cheap, and the emitter's own, so effects never draw on the
    // game's random source (a seeded run plays the same with or without them).
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never reached.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSim::clear() {
    particles_.clear();
    rateCarry_ = 0.0f;
    pendingBurst_ = 0;
}

void ParticleSim::step(const ParticleParams& p, float dt, bool emitting, glm::vec3 origin, glm::quat orientation) {
    // With drag 2 and a step of 0.6 s the factor would be -0.2 and reverse the motion; the floor
    // stops the particle instead.
    const float keep = std::max(0.0f, 1.0f - p.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& q = particles_[i];
        q.age += dt;
        if (q.age >= q.life) {
            q = particles_.back();  // order does not matter: one batch, no sorting
            particles_.pop_back();
            // The index stays put, so the particle just moved into this slot is still aged in this
            // step.
            continue;
        }
        q.velocity = (q.velocity + p.gravity * dt) * keep;
        q.position += q.velocity * dt;
        ++i;
    }
    int due = pendingBurst_;
    pendingBurst_ = 0;
    if (emitting && p.rate > 0.0f) {
        rateCarry_ += p.rate * dt;
        // A rate of 30 at 1/60 s adds 0.5 a step: nothing, then one particle. Carrying the
        // fraction keeps slow rates from emitting nothing.
        const int whole = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(whole);
        due += whole;
    }
    emit(p, due, origin, orientation);
}

void ParticleSim::emit(const ParticleParams& p, int count, glm::vec3 origin, glm::quat orientation) {
    const int room = std::max(0, p.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    if (particles_.capacity() < static_cast<std::size_t>(p.maxParticles)) particles_.reserve(p.maxParticles);
    const glm::vec3 axis = glm::length(p.direction) > 0.0f ? glm::normalize(p.direction) : glm::vec3(0, 1, 0);
    for (int k = 0; k < count; ++k) {
        Particle q;
        const glm::vec3 wobble(signedUnit(), signedUnit(), signedUnit());
        const glm::vec3 heading = axis + wobble * p.spread * 2.0f;
        const float len = glm::length(heading);
        const glm::vec3 dir = len > 1e-4f ? heading / len : axis;
        const float speed = p.speed * (1.0f + p.speedJitter * signedUnit());
        q.velocity = orientation * (dir * speed);
        q.position = origin + glm::vec3(signedUnit(), signedUnit(), signedUnit()) * p.radius;
        // The floor keeps life above zero, since sizeOf and colorOf divide by it.
        q.life = std::max(1e-3f, p.lifetime * (1.0f + p.lifetimeJitter * signedUnit()));
        particles_.push_back(q);
    }
}

float ParticleSim::sizeOf(const ParticleParams& p, const Particle& q) {
    const float t = std::clamp(q.age / q.life, 0.0f, 1.0f);
    return p.sizeStart + (p.sizeEnd - p.sizeStart) * t;
}

glm::vec4 ParticleSim::colorOf(const ParticleParams& p, const Particle& q) {
    const float t = std::clamp(q.age / q.life, 0.0f, 1.0f);
    return p.colorStart + (p.colorEnd - p.colorStart) * t;
}

}  // namespace tb
