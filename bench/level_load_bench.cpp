// Loading "Level1" from its scene file: reading and parsing the TOML,
// expanding its templates, building every object and component and running
// their awake hooks, as when the level board starts a level. The unloading
// of the scene before is left out of the timing. Target: under 5 ms.
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_reader.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"

#include <benchmark/benchmark.h>

namespace tb {
namespace {

void BM_LoadLevel1(benchmark::State& state) {
    test::TestEngine engine;
    engine->prefs().setInt("isStoryPlayed", 1);
    engine->prefs().setInt("LevelCondition", 1);
    engine.loadScene("Level1");  // the first load warms the file cache and the registry
    std::uint64_t allocations = 0, loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.loadText("[[object]]\nname = \"Empty\"\n", "Empty");
        const auto before = bench::allocationCount();
        state.ResumeTiming();
        if (Status st = engine->scenes().loadNow("Level1"); !st) {
            state.SkipWithError(st.error().c_str());
            break;
        }
        allocations += bench::allocationCount() - before;
        ++loads;
    }
    state.counters["allocs/load"] =
        static_cast<double>(allocations) / static_cast<double>(loads ? loads : 1);
}
BENCHMARK(BM_LoadLevel1)->Unit(benchmark::kMillisecond);

// The file part of the load alone: read, parsed and templates expanded into
// the scene's description, nothing built.
void BM_ReadLevel1File(benchmark::State& state) {
    const std::string scenes = std::string(TIDEBITE_SOURCE_DATA_DIR) + "/scenes";
    for (auto _ : state) {
        Result<SceneDesc> desc = readSceneFile(scenes + "/Level1.toml", scenes);
        if (!desc) {
            state.SkipWithError(desc.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(desc.value().objects.size());
    }
}
BENCHMARK(BM_ReadLevel1File)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb
