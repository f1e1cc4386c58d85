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

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace tb {
namespace {

constexpr int kSwimmers = 40;
constexpr int kFish = 10;
constexpr float kStep = 0.02f;  // one physics step a frame

const char* kSwimmerController = "\n[[parameter]]\nname = \"Speed\"\n[[state]]\nname = \"Walk\"\n[state.drive]\n"
                                 "Speed = [[0.0, 0.9], [0.5, 1.1], [1.0, 0.9]]\n";

const char* kPredatorController = R"(
[[parameter]]
name = "Speed"
[[parameter]]
name = "Speed1"
[[parameter]]
name = "Swim"
type = "bool"
[[parameter]]
name = "Attack"
type = "trigger"
[[state]]
name = "Idle"
[state.drive]
Speed = 0.4
[[state]]
name = "Swim"
[state.drive]
Speed = 1.0
[[state]]
name = "Attack Biteing"
length = 0.8
loop = false
[state.drive]
Speed1 = [[0.0, 1.6], [0.8, 0.6]]
[[transition]]
from = "*"
to = "Attack Biteing"
when = "Attack"
[[transition]]
from = "Idle"
to = "Swim"
when = "Swim"
[[transition]]
from = "Swim"
to = "Idle"
when = "!Swim"
[[transition]]
from = "Attack Biteing"
to = "Swim"
when = "end"
)";

void object(std::string& s, const std::string& name, const std::string& parent, const std::string& extra,
            const std::string& components = "") {
    s += "[[object]]\nname = \"" + name + "\"\n";
    if (!parent.empty()) s += "parent = \"" + parent + "\"\n";
    s += extra;
    if (!components.empty()) s += "components = [" + components + "]\n";
}

void hud(std::string& s) {
    object(s, "Canvas", "", "tag = \"Canvas\"\n",
           "{ type = \"AudioSource\" }, { type = \"GameManager\", prey = \"@/Pool\", sou = \"@/Sound Toggle\", "
           "camera1 = \"@/Camera 1\", camera2 = \"@/Camera 2\", loading = \"@/Loading\", "
           "counterSwimmer = \"@/Counter Swimmer:Text\" }");
    for (int i = 0; i < 19; ++i) object(s, fmt::format("C{}", i), "Canvas", i == 6 || i == 15 || i == 16 ? "active = false\n" : "");
    object(s, "Current", "Canvas/C1", "", "{ type = \"Text\" }");
    object(s, "Slash", "Canvas/C1", "");
    object(s, "Total", "Canvas/C1", "", "{ type = \"Text\" }");
    object(s, "Timer", "Canvas/C2", "", "{ type = \"Text\" }, { type = \"time_time\" }");
    object(s, "Box", "Canvas/C6", "");
    object(s, "Result Text", "Canvas/C6/Box", "", "{ type = \"Text\" }");
    object(s, "Hint", "Canvas/C14", "");
    for (const char* name : {"Loading", "Camera 2"}) object(s, name, "", "active = false\n");
    object(s, "Sound Toggle", "", "", "{ type = \"Image\" }");
    object(s, "Camera 1", "", "");
    object(s, "Counter Swimmer", "", "", "{ type = \"Text\" }");
}

void swimmers(std::string& s) {
    object(s, "Pool", "", "");
    object(s, "Routes", "", "");
    for (int i = 0; i < kSwimmers; ++i) {
        const float x = static_cast<float>(i % 8) * 8.0f - 32.0f, z = static_cast<float>(i / 8) * 8.0f - 20.0f;
        const std::string route = fmt::format("Routes/R{}", i);
        object(s, fmt::format("R{}", i), "Routes", "");
        const float corners[4][2] = {{0, 4}, {4, 4}, {4, 0}, {0, 0}};
        for (int w = 0; w < 4; ++w)
            object(s, fmt::format("W{}", w), route,
                   fmt::format("tag = \"Way Points\"\nposition = [{}, 0.0, {}]\n", x + corners[w][0], z + corners[w][1]),
                   "{ type = \"SphereCollider\", isTrigger = true, radius = 0.5 }");
        const std::string name = fmt::format("S{}", i);
        object(s, name, "Pool", fmt::format("tag = \"Prey Man\"\nactive = false\nposition = [{}, 0.0, {}]\n", x, z - 1.0f),
               fmt::format("{{ type = \"CapsuleCollider\", radius = 0.3, height = 1.6 }}, {{ type = \"Rigidbody\" }}, "
                           "{{ type = \"Prey\", wayPoints = \"@/{}\" }}, {{ type = \"Animator\", controller = '''{}''' }}",
                           route, kSwimmerController));
        for (const char* part : {"Body", "Head", "Hair", "Shadow"}) object(s, part, "Pool/" + name, "");
        object(s, "Blood", "Pool/" + name, "active = false\n");
    }
}

void fish(std::string& s) {
    object(s, "Fish Routes", "", "");
    for (int i = 0; i < kFish; ++i) {
        const float y = -6.0f - static_cast<float>(i) * 2.0f;
        const std::string route = fmt::format("Fish Routes/F{}", i);
        object(s, fmt::format("F{}", i), "Fish Routes", "");
        const float corners[3][2] = {{0, 6}, {6, 6}, {6, 0}};
        for (int w = 0; w < 3; ++w)
            object(s, fmt::format("W{}", w), route,
                   fmt::format("tag = \"Fishes WayPoints\"\nposition = [{}, {}, {}]\n", corners[w][0], y, corners[w][1]),
                   "{ type = \"SphereCollider\", isTrigger = true, radius = 0.4 }");
        object(s, fmt::format("Fish{}", i), "", fmt::format("position = [0.0, {}, 0.0]\n", y),
               fmt::format("{{ type = \"SphereCollider\", radius = 0.2 }}, {{ type = \"Rigidbody\" }}, "
                           "{{ type = \"Fishes\", wayPoints = \"@/{}\", speed = 1.5 }}",
                           route));
    }
}

// The predator circles clear of the swimmers, so the level never ends.
void predator(std::string& s) {
    object(s, "Boundary", "", "", "{ type = \"BoxCollider\", isTrigger = true, size = [400.0, 60.0, 400.0] }");
    object(s, "Exit Boundary", "", "", "{ type = \"BoxCollider\", isTrigger = true, size = [380.0, 60.0, 380.0] }");
    object(s, "Bubbles", "", "active = false\n");
    object(s, "Dive Button", "", "", "{ type = \"Image\" }");
    object(s, "Shark", "", "position = [80.0, 4.340123, 0.0]\n",
           fmt::format("{{ type = \"CapsuleCollider\", radius = 0.5, height = 3.0, direction = 2 }}, "
                       "{{ type = \"Rigidbody\", useGravity = false }}, {{ type = \"Animator\", controller = '''{}''' }}, "
                       "{{ type = \"SharkContoller\", particle = \"@/Bubbles\", underWaterButton = \"@/Dive Button\" }}",
                       kPredatorController));
    object(s, "Mouth", "Shark", "position = [0.0, 0.0, 1.5]\n",
           "{ type = \"SphereCollider\", isTrigger = true, radius = 0.6 }, { type = \"AudioSource\" }, "
           "{ type = \"SharkMouth\", sharkBody = \"@/Shark\", empty = \"@/Shark/Mouth/Anchor\" }");
    object(s, "Anchor", "Shark/Mouth", "");
}

std::string playScene() {
    std::string s;
    hud(s);
    swimmers(s);
    fish(s);
    predator(s);
    return s;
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
