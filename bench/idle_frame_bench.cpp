// One engine frame of 1,000 objects, each with a per-frame hook that does
// nothing: the fixed cost of the frame loop. Target: under 10 us and no heap
// allocation per frame in steady state.
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"
#include "support/idle_scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tb {
namespace {

using bench::Idle;
using bench::idleScene;

void BM_IdleFrame(benchmark::State& state) {
    test::TestEngine engine({false}, [](ScriptRegistry& r) { r.add<Idle>(); });
    engine.loadText(idleScene(static_cast<int>(state.range(0))));
    engine.frames(10);  // past the scene starts and first-frame growth
    const auto before = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine->frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_IdleFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb
