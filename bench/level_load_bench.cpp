// Loading "Level1" from its scene file, as when the level board starts a
// level or the player restarts: the scene manager keeps the file's
// description from the load before (the file unchanged), so a load builds
// every object and component and runs their awake hooks. The unloading of
// the scene before is left out of the timing. Target: under 5 ms.
// BM_LoadLevel1FromText is the same load with the text read and parsed each
// time, as on the first load of a run or after an edit.
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_reader.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace tb {
namespace {

void BM_LoadLevel1(benchmark::State& state) {
    test::TestEngine engine;
    engine->prefs().setInt("isStoryPlayed", 1);
    engine->prefs().setInt("LevelCondition", 1);
    engine.loadScene("Level1");  // the first load warms the file cache, the registry and the kept description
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
    state.counters["allocs/load"] = static_cast<double>(allocations) / static_cast<double>(loads ? loads : 1);
}
BENCHMARK(BM_LoadLevel1)->Unit(benchmark::kMillisecond);

void BM_LoadLevel1FromText(benchmark::State& state) {
    test::TestEngine engine;
    engine->prefs().setInt("isStoryPlayed", 1);
    engine->prefs().setInt("LevelCondition", 1);
    const std::string path = engine->scenes().pathOf("Level1");
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine.loadScene("Level1");
    for (auto _ : state) {
        state.PauseTiming();
        engine.loadText("[[object]]\nname = \"Empty\"\n", "Empty");
        state.ResumeTiming();
        if (Status st = engine->scenes().loadFromText(text, path, "Level1"); !st) {
            state.SkipWithError(st.error().c_str());
            break;
        }
    }
}
BENCHMARK(BM_LoadLevel1FromText)->Unit(benchmark::kMillisecond);

// The file part of the load alone, nothing kept from the read before: read,
// parsed and templates expanded into the scene's description, nothing built.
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
