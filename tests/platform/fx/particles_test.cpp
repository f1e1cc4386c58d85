// The particle pool's emit and die rules, with a fixed seed and fixed steps.
#include "platform/fx/particles.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <ostream>
#include <string>

namespace tb {
namespace {

// Steps a ParticleSim by hand and reads its pool back: each test fills a ParticleParams, may ask
// for a burst, then calls step with a frame time, an emitting flag and the emitter's position and
// rotation. Bursts and rate emission both become particles only inside step, so a request must
// come before the step meant to show it. Many frame times are binary fractions such as 0.125,
// which add up without rounding and let counts and ages be compared exactly.
const glm::quat kStill(1, 0, 0, 0);

// The long life and the high cap keep deaths and drops out of the count: the cases run for at most
// one second and reach 120 particles.
ParticleParams longLived(float rate) {
    ParticleParams p;
    p.rate = rate;
    p.lifetime = 100.0f;
    p.maxParticles = 1000;
    return p;
}

struct RateCase {
    std::string name;
    float rate, dt;
    int steps, alive;
};
// GoogleTest prints a failing parameter through this, so the report shows the case's name.
std::ostream& operator<<(std::ostream& o, const RateCase& c) { return o << c.name; }

class EmitRate : public ::testing::TestWithParam<RateCase> {};

// The fraction of a particle a step owes is carried to the next, so the
// count over many steps is the rate times the time, at any frame time.
TEST_P(EmitRate, EmitsTheRateTimesTheTimeWithTheRemainderCarried) {
    const RateCase& c = GetParam();
    ParticleSim sim;
    const ParticleParams p = longLived(c.rate);
    for (int i = 0; i < c.steps; ++i) sim.step(p, c.dt, true, glm::vec3(0.0f), kStill);
    EXPECT_EQ(static_cast<int>(sim.particles().size()), c.alive);
}

// The second case owes 3 * 0.125 = 0.375 of a particle a step, so 8 steps make 3; dropping the
// remainder each step would give 0. The names become part of the test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, EmitRate,
                         ::testing::Values(RateCase{"TenASecondAt60Hz", 10.0f, 0.015625f, 64, 10},
                                           RateCase{"LessThanOneAStep", 3.0f, 0.125f, 8, 3},
                                           RateCase{"SeveralAStep", 240.0f, 0.125f, 4, 120},
                                           RateCase{"None", 0.0f, 0.125f, 8, 0}),
                         [](const ::testing::TestParamInfo<RateCase>& i) { return i.param.name; });

TEST(Particles, NothingIsEmittedByRateWhileNotEmittingButABurstStillIs) {
    ParticleSim sim;
    ParticleParams p = longLived(100.0f);
    p.burst = 5;
    // At this rate 12.5 particles would be due if emitting were true. The burst set in the params
    // adds nothing by itself; it takes requestBurst.
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    EXPECT_TRUE(sim.particles().empty());
    sim.requestBurst(p.burst);
    EXPECT_TRUE(sim.particles().empty()) << "a burst waits for the next step";
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    EXPECT_EQ(sim.particles().size(), 5u);
}

// A particle lives for its lifetime: still there on the step that brings
// it just short, gone on the one that reaches it.
TEST(Particles, AParticleDiesOnTheStepItsAgeReachesItsLifetime) {
    ParticleSim sim;
    ParticleParams p;
    p.lifetime = 0.5f;
    sim.requestBurst(1);
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);  // born, age 0
    // Ages run 0.125, 0.25, 0.375; the next step lands exactly on 0.5, so a particle whose age
    // equals its lifetime is already dead.
    for (int i = 0; i < 3; ++i) {
        sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
        ASSERT_EQ(sim.particles().size(), 1u) << "after " << i + 1 << " steps";
    }
    EXPECT_FLOAT_EQ(sim.particles()[0].age, 0.375f);
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(Particles, EmissionsBeyondTheCapAreDroppedAndRoomComesBackAsParticlesDie) {
    ParticleSim sim;
    ParticleParams p;
    p.lifetime = 0.25f;
    p.maxParticles = 8;
    // Of the 20 asked for, 8 fit under the cap and 12 are lost.
    sim.requestBurst(20);
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    EXPECT_EQ(sim.particles().size(), 8u);
    EXPECT_EQ(sim.pendingBurst(), 0) << "the dropped ones are not owed later";
    // Two steps after birth bring the age to 0.25, the whole lifetime, which empties the pool for
    // the next burst.
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    EXPECT_TRUE(sim.particles().empty());
    sim.requestBurst(3);
    sim.step(p, 0.125f, false, glm::vec3(0.0f), kStill);
    EXPECT_EQ(sim.particles().size(), 3u);
}

// Emitted along the emitter's own axes, then pulled by gravity in the world's.
TEST(Particles, VelocityFollowsTheEmitterAndGravityActsInTheWorld) {
    ParticleSim sim;
    ParticleParams p;
    p.speed = 2.0f;
    p.direction = glm::vec3(0, 0, 1);
    p.gravity = glm::vec3(0, -8, 0);
    // A quarter turn about +y carries the emitter's +z onto world +x, so the speed of 2 shows up
    // in velocity.x.
    const glm::quat facingRight = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    sim.requestBurst(1);
    sim.step(p, 0.25f, false, glm::vec3(1, 2, 3), facingRight);
    // Taken by value, because the next step changes the pool.
    const Particle born = sim.particles().at(0);
    EXPECT_EQ(born.position, glm::vec3(1, 2, 3));
    EXPECT_NEAR(born.velocity.x, 2.0f, 1e-5f);
    EXPECT_NEAR(born.velocity.z, 0.0f, 1e-5f);
    // The emitter is moved and turned back here, yet the particle goes on from where it was born.
    sim.step(p, 0.25f, false, glm::vec3(0.0f), kStill);
    const Particle moved = sim.particles().at(0);
    // Gravity changes the velocity first, 0 - 8 * 0.25 = -2, and the new velocity moves the
    // particle: y = 2 - 2 * 0.25 = 1.5. Moving before accelerating would leave y at 2.
    EXPECT_NEAR(moved.velocity.y, -2.0f, 1e-5f);
    EXPECT_NEAR(moved.position.x, 1.5f, 1e-5f);
    EXPECT_NEAR(moved.position.y, 1.5f, 1e-5f);
}

TEST(Particles, SizeAndColourRunFromStartToEndOverALife) {
    ParticleParams p;
    p.sizeStart = 0.2f;
    p.sizeEnd = 1.0f;
    p.colorStart = glm::vec4(1, 0, 0, 1);
    p.colorEnd = glm::vec4(0, 0, 1, 0);
    Particle q;
    q.life = 2.0f;
    q.age = 0.5f;
    // Age 0.5 of life 2 is a quarter of the way: 0.2 + 0.25 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(ParticleSim::sizeOf(p, q), 0.4f);
    EXPECT_EQ(ParticleSim::colorOf(p, q), glm::vec4(0.75f, 0.0f, 0.25f, 0.75f));
    q.age = 2.0f;
    EXPECT_FLOAT_EQ(ParticleSim::sizeOf(p, q), 1.0f);
}

// The same seed gives the same spray; the jitter stays inside its bounds.
TEST(Particles, ASeedGivesTheSameSprayAndJitterStaysInItsBounds) {
    ParticleParams p;
    p.speed = 4.0f;
    p.speedJitter = 0.5f;
    p.spread = 1.0f;
    p.radius = 0.5f;
    p.lifetimeJitter = 0.25f;
    p.maxParticles = 200;
    // The seed is set before the step that creates the particles, and the pool is returned by
    // value since the sim ends with the call.
    const auto spray = [&](std::uint32_t seed) {
        ParticleSim sim;
        sim.seed(seed);
        sim.requestBurst(200);
        sim.step(p, 0.1f, false, glm::vec3(0.0f), kStill);
        return sim.particles();
    };
    const auto a = spray(7), b = spray(7), c = spray(8);
    ASSERT_EQ(a.size(), 200u);
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        differs = differs || a[i].velocity != c[i].velocity;
        const float speed = glm::length(a[i].velocity);
        // A jitter of 0.5 is a share of the speed: 4 * 0.5 = 2 up to 4 * 1.5 = 6.
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 6.0f + 1e-4f);
        // A bound of radius times the square root of 3 allows an offset of up to 0.5 on each axis
        // at once. Particles have not moved yet on their birth step, so this measures the offset
        // alone.
        EXPECT_LE(glm::length(a[i].position), 0.5f * 1.7321f + 1e-4f);
        EXPECT_GE(a[i].life, 0.75f - 1e-5f);
        EXPECT_LE(a[i].life, 1.25f + 1e-5f);
    }
    EXPECT_TRUE(differs) << "another seed, another spray";
}

}  // namespace
}  // namespace tb
