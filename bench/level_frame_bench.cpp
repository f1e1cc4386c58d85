// One headless frame of the play scene at its final configuration: 40
// swimmers walking their circuits, 10 fish, the predator swimming in circles
// and biting, every trigger volume checked by one physics step, and the
// countdown text rewritten. Target: under 10 us and no heap allocation per
// frame in steady state.
//
// The same scene also runs with 400 and 4,000 swimmers (and a fish for every
// four), laid out as densely, to show how the cost grows; BM_FlatFrame is the
// same workload written plainly over flat arrays (support/flat_play_frame.h),
// the floor the engine's frame is compared with in the same run.
//
// BM_ShippedFrame plays the scene a player gets: every component of
// scenes/Level1.toml (the HUD, the follow camera, the swimmers' markers, the
// babies, the labels...) at levels 1, 10 and 20, headless, the first
// predator swimming in circles and biting. The flat reference projects each
// swimmer to the screen and picks the nearest ones out of view, as the
// markers do, so the two are compared like with like.
#include "level/SharkContoller.h"
#include "level/UserData.h"
#include "platform/ui/text.h"
#include "level/time_time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "support/alloc_counter.h"
#include "support/flat_play_frame.h"
#include "support/engine_fixture.h"
#include "support/play_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tb {
namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

// Swimmers as the real ones are: capsules whose stroke speed follows a curve.
const char* kSwimmerController =
    "\n[[parameter]]\nname = \"Speed\"\n[[state]]\nname = \"Walk\"\n[state.drive]\n"
    "Speed = [[0.0, 0.9], [0.5, 1.1], [1.0, 0.9]]\n";

// Swimmers a row of the layout holds: six for the 40 of a level, a square
// for the larger crowds.
int columnsFor(int swimmers) {
    return swimmers <= 40 ? 6 : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(swimmers))));
}

// The predator circles clear of the swimmers, so the level never ends.
std::string playScene(int swimmers, bool markers = false) {
    test::PlaySceneOptions o;
    o.poolSize = swimmers;
    o.edibleSwimmers = true;
    o.predator = true;
    o.fish = swimmers / 4;
    o.columns = columnsFor(swimmers);
    o.fishColumns = swimmers <= 40 ? 1 : o.fish / 10;
    o.swimmerCollider = "{ type = \"CapsuleCollider\", radius = 0.3, height = 1.6, direction = 2 }";
    o.swimmerController = kSwimmerController;
    o.predatorAt = {80.0f, 0.0f};
    o.swimArea = std::max(400.0f, static_cast<float>(o.columns) * 12.0f + 100.0f);
    o.markers = markers;
    return test::playScene(o);
}

void playFrames(benchmark::State& state, bool markers) {
    test::TestEngine engine;
    engine->prefs().setInt("isStoryPlayed", 1);
    engine->prefs().setInt("LevelCondition", 0);  // the final configuration: every swimmer shown
    engine.loadText(playScene(static_cast<int>(state.range(0)), markers), "Level1");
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

void BM_LevelFrame(benchmark::State& state) { playFrames(state, false); }
BENCHMARK(BM_LevelFrame)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same with the shipped scene's follow camera and swimmers' markers,
// whose search looks at every swimmer: how their cost grows with the crowd.
void BM_MarkedFrame(benchmark::State& state) { playFrames(state, true); }
BENCHMARK(BM_MarkedFrame)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The shipped play scene at level `state.range(0)`, reached as the level
// selection leaves it: the story seen, the first predator.
void BM_ShippedFrame(benchmark::State& state) {
    game::UserData::selectedCharater = 0;
    test::TestEngine engine;
    engine->prefs().setInt("isStoryPlayed", 1);
    engine->prefs().setInt("LevelCondition", static_cast<int>(state.range(0)));
    engine.loadScene("Level1");
    engine->input().setAxis("Vertical", 1.0f);
    engine->input().setAxis("Horizontal", 1.0f);
    engine.frames(1, kStep);
    engine.world().findObjectOfType<game::time_time>()->goal_time = 1.0e6f;
    // Circling in a corner of the swim area that no circuit reaches, so
    // nothing is eaten and the level never ends.
    auto* shark = engine.world().findObjectOfType<game::SharkContoller>();
    shark->gameObject().setPosition({48.0f, shark->gameObject().position().y, 48.0f});
    const std::string& remaining = engine.at("Canvas/Counter/Remaining").component<Text>().text;
    const std::string remainingBefore = remaining;
    engine.frames(2000, kStep);
    const auto before = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (frames % 60 == 0) shark->Attack();
        engine->frame(kStep);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
    if (engine.loggedContaining("stopped") || engine->scenes().current() != "Level1")
        state.SkipWithError("the scene did not run cleanly");
    else if (remaining != remainingBefore)
        state.SkipWithError("the predator ate a swimmer");
}
BENCHMARK(BM_ShippedFrame)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_FlatFrame(benchmark::State& state) {
    const int swimmers = static_cast<int>(state.range(0));
    bench::FlatPlayFrame flat(swimmers, swimmers / 4, columnsFor(swimmers));
    for (int i = 0; i < 2000; ++i) flat.frame(kStep);
    const auto before = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        flat.frame(kStep);
        ++frames;
    }
    benchmark::DoNotOptimize(flat.circuitSteps());
    benchmark::DoNotOptimize(flat.markedCount());
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
    if (flat.circuitSteps() == 0) state.SkipWithError("no swimmer reached a waypoint");
}
BENCHMARK(BM_FlatFrame)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb
