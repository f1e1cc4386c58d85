// The idle frame of 1,000 objects again, recorded as a player's run is: the
// recorder hooked to the input and the clock, the last-session ring taking
// each line, the pointer moving and a key going down or up every frame, and
// the frame time changing every frame. Target: no heap allocation per frame
// (the ring is allocated once), and the frame's cost within a microsecond
// of the idle frame's.
#include "platform/driver/last_session.h"
#include "platform/driver/session_recorder.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"
#include "support/idle_scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tb {
namespace {

using bench::Idle;
using bench::idleScene;

void BM_RecordedIdleFrame(benchmark::State& state) {
    test::TestEngine engine({false}, [](ScriptRegistry& r) { r.add<Idle>(); });
    engine.loadText(idleScene(static_cast<int>(state.range(0))));
    SessionRecorder recorder(1, {});
    LastSession ring(std::string(), engine.log());  // no path: the ring alone, no file
    ring.setRecorder(&recorder);
    recorder.addSink(ring);
    Input& input = engine->input();
    input.setObserver(&recorder);
    engine.frames(10);
    const auto before = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        input.pointerMove({static_cast<float>(frames % 1280), 360.25f});
        input.keyEvent('w', frames % 2 == 0);
        const float dt = frames % 2 == 0 ? 1.0f / 60.0f : 0.0171f;
        engine->frame(dt);
        recorder.frameRan(dt);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
    input.setObserver(nullptr);
}
BENCHMARK(BM_RecordedIdleFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb
