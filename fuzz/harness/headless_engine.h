#pragma once
// The engine of one fuzz input: the tests' own headless engine
// (tests/support/core/engine_core.h) with the game's scripts, on a scenes
// folder of its own (see scratch_scenes.h), its log dropped, and no address
// ever handed to the system.
#include "harness/scratch_scenes.h"
#include "support/core/engine_core.h"

namespace tb::fuzz {

using HeadlessEngine = test::EngineCore;

inline test::EngineFixtureOptions engineOptions() {
    test::EngineFixtureOptions o;
    o.dataDir = scratchDataDir();
    o.captureLog = false;
    o.openNothing = true;
    return o;
}

}  // namespace tb::fuzz
