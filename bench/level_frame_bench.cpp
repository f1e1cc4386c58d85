// One headless frame of the play scene at its final configuration: 40
// swimmers walking their circuits, 10 fish, the predator swimming in circles
// and biting, every trigger volume checked by one physics step, and the
// countdown text rewritten. Target: under 10 us and no heap allocation per
// frame in steady state.
#include "level/SharkContoller.h"
#include "level/time_time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"
#include "support/play_scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tb {
namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

// Swimmers as the real ones are: capsules whose stroke speed follows a curve.
const char* kSwimmerController = "\n[[parameter]]\nname = \"Speed\"\n[[state]]\nname = \"Walk\"\n[state.drive]\n"
                                 "Speed = [[0.0, 0.9], [0.5, 1.1], [1.0, 0.9]]\n";

// The predator circles clear of the swimmers, so the level never ends.
std::string playScene() {
    test::PlaySceneOptions o;
    o.poolSize = 40;
    o.edibleSwimmers = true;
    o.predator = true;
    o.fish = 10;
    o.swimmerCollider = "{ type = \"CapsuleCollider\", radius = 0.3, height = 1.6, direction = 2 }";
    o.swimmerController = kSwimmerController;
    o.predatorAt = {80.0f, 0.0f};
    o.swimArea = 400.0f;
    return test::playScene(o);
}

void BM_LevelFrame(benchmark::State& state) {
    test::TestEngine engine;
    engine->prefs().setInt("isStoryPlayed", 1);
    engine->prefs().setInt("LevelCondition", 0);  // the final configuration: every swimmer shown
    engine.loadText(playScene(), "Level1");
    engine->input().setAxis("Vertical", 1.0f);
    engine->input().setAxis("Horizontal", 1.0f);
    engine.frames(1, kStep);
    // A countdown far off: the benchmark runs much longer than a level.
    engine.at("Canvas/C2/Timer").component<game::time_time>().goal_time = 1.0e6f;
    auto& shark = engine.at("Shark").component<game::SharkContoller>();
    engine.frames(2000, kStep);  // past the first laps, so every wait list has grown
    const auto before = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (frames % 60 == 0) shark.Attack();
        engine->frame(kStep);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
    if (!engine.loggedContaining("stopped") && engine->scenes().current() == "Level1") return;
    state.SkipWithError("the scene did not run cleanly");
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb
