// The play scene's circuits hold up over a whole level: with every swimmer
// out, at the level's speed factor, no walker strays from its circuit (a
// waypoint hidden by a neighbour, or re-shown too late after a lap, would
// send it straight on out of the swim area).
#include "level/Fishes.h"
#include "level/Prey.h"
#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tb::test {
namespace {

class Circuits : public ::testing::TestWithParam<int> {};

TEST_P(Circuits, EveryWalkerStaysOnItsCircuitForAWholeLevel) {
    TestEngine engine;
    engine->prefs().setInt("LevelCondition", GetParam());
    engine->prefs().setInt("isStoryPlayed", 1);
    engine.loadScene("Level1");
    engine.seconds(265.0f);  // nearly the longest time limit
    int walkers = 0;
    engine.world().forEachObject([&](GameObject& o) {
        const game::Prey* prey = o.getComponent<game::Prey>();
        const game::Fishes* fish = o.getComponent<game::Fishes>();
        if (!(prey || fish) || !o.activeInHierarchy()) return;
        ++walkers;
        // Inside the inner volume, at most a circuit's reach from its own circuit.
        const GameObject& circuit = prey ? *prey->wayPoints : *fish->wayPoints;
        const glm::vec3 d = o.position() - circuit.position();
        EXPECT_LT(std::hypot(d.x, d.z), 12.0f) << o.path() << " has left its circuit";
        EXPECT_LT(std::max(std::abs(o.position().x), std::abs(o.position().z)), 58.0f) << o.path();
    });
    EXPECT_EQ(walkers, 40 + 12);
}

// Level 20 is the last of the table (factor 2.3); 38 walks at the fastest
// factor there is (4.0).
INSTANTIATE_TEST_SUITE_P(SpeedFactors, Circuits, ::testing::Values(20, 38),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace tb::test
