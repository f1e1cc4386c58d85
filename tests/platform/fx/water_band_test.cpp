// Foam and motes run only within their band of the water: the foam where a
// moving body meets the surface, lying on the water over it; nothing at all
// headless.
#include "platform/core/object.h"
#include "platform/fx/particle_emitter.h"
#include "platform/fx/water_band.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tb::test {
namespace {

TEST(WaterBand, HoldsOnlyWithinItsDepthsAndAboveItsSpeed) {
    struct Case {
        float depth, speed;
        bool holds;
    };
    // The foam's band: from a metre above the surface to 0.35 under it, at 1.5 m/s or more.
    const Case cases[] = {{0.26f, 4.0f, true},  {0.35f, 1.5f, true},  {-1.0f, 2.0f, true}, {0.45f, 4.0f, false},
                          {-1.2f, 4.0f, false}, {0.26f, 1.0f, false}, {0.26f, 0.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(waterBandHolds(c.depth, c.speed, -1.0f, 0.35f, 1.5f), c.holds)
            << "depth " << c.depth << ", speed " << c.speed;
}

const char* kScene = R"(
[[object]]
name = "Water"
position = [0, 0, 0]

[[object]]
name = "Body"
position = [0, -0.2, 0]

[[object]]
parent = "Body"
name = "Foam"
position = [0, 0, 0.5]
components = [
  { type = "ParticleEmitter", rate = 60.0, emitting = false, lifetime = 0.5, speed = 0.5, maxParticles = 64 },
  { type = "WaterBand", watch = "@/Body", water = "@/Water", fromDepth = -1.0, toDepth = 0.35, minSpeed = 1.5, onSurface = true },
]
)";

std::unique_ptr<TestEngine> engineWithFoam(bool headless) {
    EngineFixtureOptions o;
    o.withGameScripts = false;
    o.headless = headless;
    auto e = std::make_unique<TestEngine>(o);
    e->loadText(kScene);
    return e;
}

// Swims the body ahead at 3 m/s (at its depth) for `frames` frames.
void swim(TestEngine& e, int frames, float depth) {
    GameObject& body = e.at("Body");
    for (int i = 0; i < frames; ++i) {
        body.localPosition().y = -depth;
        body.localPosition().z += 3.0f * TestEngine::kFrame;
        e.frames(1);
    }
}

TEST(WaterBand, FoamRisesOnlyWhereAMovingBodyBreaksTheSurfaceAndLiesOnIt) {
    auto e = engineWithFoam(false);
    const ParticleEmitter& foam = e->at("Body/Foam").component<ParticleEmitter>();
    e->frames(10);
    EXPECT_TRUE(foam.sim().particles().empty()) << "a body lying still makes no foam";

    swim(*e, 20, 0.2f);
    EXPECT_TRUE(e->at("Body/Foam").component<WaterBand>().holds());
    EXPECT_FALSE(foam.sim().particles().empty());
    const glm::vec3 at = e->at("Body/Foam").position(), body = e->at("Body").position();
    EXPECT_FLOAT_EQ(at.y, 0.0f) << "on the surface, not on the body";
    EXPECT_FLOAT_EQ(at.z, body.z);

    swim(*e, 40, 1.5f);  // dived: longer than a particle's life
    EXPECT_FALSE(foam.emitting);
    EXPECT_TRUE(foam.sim().particles().empty()) << "no foam under the band";
}

TEST(WaterBand, HeadlessItSwitchesNothingAndNothingIsBuilt) {
    auto e = engineWithFoam(true);
    swim(*e, 20, 0.2f);
    EXPECT_FALSE(e->at("Body/Foam").component<WaterBand>().holds());
    EXPECT_TRUE(e->at("Body/Foam").component<ParticleEmitter>().sim().particles().empty());
}

}  // namespace
}  // namespace tb::test
