#pragma once
// A pool of short-lived points: emitted at a place with a velocity, moved by
// gravity and drag, and gone when their lifetime is spent. Size and colour
// run from a start to an end value over each particle's life. Deterministic:
// the same seed, emitter pose and frame times give the same particles.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace tb {

struct ParticleParams {
    float rate = 0.0f;                       // particles a second while emitting
    int burst = 0;                           // particles a Burst adds
    float lifetime = 1.0f;                   // seconds
    float lifetimeJitter = 0.0f;             // lifetime varies by up to this fraction either way
    float speed = 1.0f;                      // along `direction`, metres a second
    float speedJitter = 0.0f;                // fraction either way
    glm::vec3 direction{0, 1, 0};            // in the emitter's own axes
    float spread = 0.0f;                     // 0: along the direction; 1: any direction
    float radius = 0.0f;                     // emitted anywhere within this box (half its side)
    glm::vec3 gravity{0.0f};                 // world acceleration
    float drag = 0.0f;                       // fraction of the velocity lost a second
    float sizeStart = 0.1f, sizeEnd = 0.1f;  // diameter, metres
    glm::vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    int maxParticles = 64;  // emissions beyond this are dropped
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float life = 1.0f;
};

class ParticleSim {
public:
    void seed(std::uint32_t s) { state_ = s ? s : 0x9e3779b9u; }
    // Asks for a burst of `params.burst` particles at the next step.
    void requestBurst(int count) { pendingBurst_ += count; }
    int pendingBurst() const { return pendingBurst_; }

    // Ages and moves the living particles, removes the spent ones, then emits
    // the burst and the rate's share of this step at the emitter's pose.
    void step(const ParticleParams& p, float dt, bool emitting, glm::vec3 origin, glm::quat orientation);
    void clear();

    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's size and colour at its age.
    static float sizeOf(const ParticleParams& p, const Particle& particle);
    static glm::vec4 colorOf(const ParticleParams& p, const Particle& particle);

private:
    float uniform();  // [0, 1)
    float signedUnit() { return uniform() * 2.0f - 1.0f; }
    void emit(const ParticleParams& p, int count, glm::vec3 origin, glm::quat orientation);

    std::vector<Particle> particles_;
    float rateCarry_ = 0.0f;
    int pendingBurst_ = 0;
    std::uint32_t state_ = 0x9e3779b9u;
};

}  // namespace tb
