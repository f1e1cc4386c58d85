// Loading "Level1" from its scene file: reading and parsing the TOML,
// expanding its templates, building every object and component and running
// their awake hooks. Target: under 5 ms.
#include "platform/prefs/prefs_store.h"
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
    const auto before = bench::allocationCount();
    std::uint64_t loads = 0;
    for (auto _ : state) {
        if (Status st = engine->scenes().loadNow("Level1"); !st) {
            state.SkipWithError(st.error().c_str());
            break;
        }
        ++loads;
    }
    state.counters["allocs/load"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(loads ? loads : 1);
}
BENCHMARK(BM_LoadLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb
