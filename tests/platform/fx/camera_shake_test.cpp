// The camera shake and zoom beat sit on top of the follow camera: an offset
// for the frame that never builds up, nothing at all headless or with the
// setting off. The emitter builds particles only where they are drawn.
#include "platform/core/object.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/particle_emitter.h"
#include "platform/view/camera.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace tb::test {
namespace {

// Checks that camera shake and zoom are laid over the camera for a frame and taken off again, and
// that they and the particles stay idle where nothing is drawn. Most tests load this scene into
// two or three engines and step them side by side, so that any difference comes from the effect
// alone. drawingEngine turns headless off, which the effects need in order to show. The last test
// uses a smaller scene whose rig is placed anew each frame.
const char* kScene = R"(
[[object]]
name = "Target"
position = [0, 0, 0]

[[object]]
name = "Rig"
position = [3, 5, -12]
components = [
  { type = "FollowCamera", target = "@/Target", distance = 8.0, height = 3.0, smoothing = 3.0 },
  { type = "CameraShake", amplitude = 0.3, frequency = 16.0, duration = 0.3, zoomDegrees = 10.0, zoomSeconds = 0.5, lens = "@/Rig/Lens:Camera" },
]

[[object]]
parent = "Rig"
name = "Lens"
components = [{ type = "Camera", fieldOfView = 60 }]

[[object]]
name = "Puff"
components = [{ type = "ParticleEmitter", burst = 6, lifetime = 0.5, maxParticles = 16 }]
)";

std::unique_ptr<TestEngine> drawingEngine() {
    EngineFixtureOptions o;
    o.withGameScripts = false;
    o.headless = false;
    auto e = std::make_unique<TestEngine>(o);
    e->loadText(kScene);
    return e;
}

CameraShake& shakeOf(TestEngine& e) { return e.at("Rig").component<CameraShake>(); }

// A twin that never shakes says where the follow camera alone puts the rig.
TEST(CameraShake, TheOffsetStaysWithinItsAmplitudeAndLeavesNothingBehind) {
    // Both engines get the same frames in the same order. Stepping one without the other would
    // show the follow camera's own motion as shake.
    auto shaken = drawingEngine(), still = drawingEngine();
    shaken->frames(30);
    still->frames(30);
    shakeOf(*shaken).Shake();
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {  // the shake, and as long again after it
        shaken->frames(1);
        still->frames(1);
        const float apart = glm::length(shaken->at("Rig").position() - still->at("Rig").position());
        largest = std::max(largest, apart);
        // 1.4143 is just above the square root of 2, so the bound allows two axes at the full 0.3
        // at once: about 0.424.
        EXPECT_LE(apart, 0.3f * 1.4143f + 1e-4f) << "frame " << i;
    }
    EXPECT_GT(largest, 0.05f) << "the shake shows";
    // Offsets that were not taken off again would add up over the frames and still show here,
    // after the shake has ended.
    const glm::vec3 d = shaken->at("Rig").position() - still->at("Rig").position();
    EXPECT_LT(glm::length(d), 1e-4f) << "the follow camera's place is its own again";
}

TEST(CameraShake, TheZoomBeatNarrowsTheLensAndGivesItBackExactly) {
    auto e = drawingEngine();
    e->frames(2);
    shakeOf(*e).ZoomBeat();
    float narrowest = 60.0f;
    for (int i = 0; i < 45; ++i) {
        e->frames(1);
        narrowest = std::min(narrowest, e->at("Rig/Lens").component<Camera>().fieldOfView);
    }
    // The lens starts at 60 and zoomDegrees is 10, so 50 is the lowest it may go. Falling below 52
    // shows that the beat comes close to its full depth.
    EXPECT_LT(narrowest, 52.0f);
    EXPECT_GE(narrowest, 50.0f - 1e-3f);
    // Exact equality, because adding and taking off small amounts could leave a rounding error
    // that grows with each beat.
    EXPECT_EQ(e->at("Rig/Lens").component<Camera>().fieldOfView, 60.0f);
}

TEST(CameraShake, HeadlessOrWithTheSettingOffTheCameraDoesNotMove) {
    EngineFixtureOptions o;
    o.withGameScripts = false;
    TestEngine headless(o);
    headless.loadText(kScene);
    auto off = drawingEngine(), still = drawingEngine();
    // The setting is changed after the engine has been built and the scene loaded, so it has to
    // take effect on a shake component that already exists.
    ASSERT_TRUE(off->settings().set("camera_shake", "false", "test").ok());
    for (TestEngine* e : {&headless, off.get(), still.get()}) e->frames(10);
    shakeOf(headless).Shake();
    shakeOf(headless).ZoomBeat();
    shakeOf(*off).Shake();
    for (int i = 0; i < 10; ++i) {
        for (TestEngine* e : {&headless, off.get(), still.get()}) e->frames(1);
        EXPECT_EQ(headless.at("Rig").position(), still->at("Rig").position());
        EXPECT_EQ(off->at("Rig").position(), still->at("Rig").position());
        EXPECT_EQ(headless.at("Rig/Lens").component<Camera>().fieldOfView, 60.0f);
    }
    // The count rises with each request even when nothing moves, so a headless run can still tell
    // that the game asked for a shake.
    EXPECT_EQ(shakeOf(headless).shakeCount(), 1) << "asked for all the same";
}

TEST(ParticleEmitter, HeadlessABurstIsCountedAndNoParticleIsBuilt) {
    EngineFixtureOptions o;
    o.withGameScripts = false;
    TestEngine headless(o);
    headless.loadText(kScene);
    auto drawing = drawingEngine();
    for (TestEngine* e : {&headless, drawing.get()}) {
        e->frames(1);
        e->at("Puff").component<ParticleEmitter>().Burst();
        e->frames(1);
    }
    const ParticleEmitter& quiet = headless.at("Puff").component<ParticleEmitter>();
    EXPECT_EQ(quiet.burstCount(), 1);
    EXPECT_TRUE(quiet.sim().particles().empty());
    // Stronger than being empty: a vector that had been filled and then cleared would keep its
    // capacity.
    EXPECT_EQ(quiet.sim().particles().capacity(), 0u) << "nothing allocated";
    EXPECT_EQ(drawing->at("Puff").component<ParticleEmitter>().sim().particles().size(), 6u);
    // No frame runs between hiding the object and the check, so the particles must go at once and
    // not at the next update.
    drawing->at("Puff").setActive(false);
    EXPECT_TRUE(drawing->at("Puff").component<ParticleEmitter>().sim().particles().empty())
        << "a hidden emitter's particles go with it";
}

// A camera placed anew each update (before the shake's own update) must not
// lose the last offset a second time.
class PlacedEachUpdate : public Component {
public:
    static const char* className() { return "PlacedEachUpdate"; }
    static void describe(ScriptClass<PlacedEachUpdate>&) {}
    // Overwrites the position with no regard for the offset already in it, as a camera script that
    // sets its own pose would.
    void update() override { gameObject().setPosition(glm::vec3(3, 5, -12)); }
};

// Taking the last offset off blindly goes wrong here, since the new pose no longer contains it.
// With a last offset of 0.2 and a new one of 0.1, the rig would end 0.1 on the wrong side of its
// set place.
TEST(CameraShake, APoseSetAnewBeforeTheShakesUpdateIsKeptAsSet) {
    EngineFixtureOptions o;
    o.withGameScripts = false;
    o.headless = false;
    TestEngine e(o, [](ScriptRegistry& r) { r.add<PlacedEachUpdate>(); });
    // PlacedEachUpdate stands before CameraShake in the list so that its update comes first, which
    // is the order this test is about.
    e.loadText(R"(
[[object]]
name = "Rig"
components = [{ type = "PlacedEachUpdate" }, { type = "CameraShake", amplitude = 0.3, duration = 0.3 }]
)");
    e.frames(2);
    shakeOf(e).Shake();
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        e.frames(1);
        const glm::vec3 off = e.at("Rig").position() - glm::vec3(3, 5, -12);
        moved = moved || off != glm::vec3(0.0f);
        EXPECT_LT(glm::length(off - shakeOf(e).offset()), 1e-5f) << "frame " << i << ": only this frame's offset";
    }
    // Without this the loop would also pass if the shake never started, since both sides would be
    // zero.
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace tb::test
