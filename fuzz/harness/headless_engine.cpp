/*
 * Readies an engine for fuzz input: it silences the log, registers the engine's components, the
 * game's scripts and then the caller's extras, and only after that builds the engine, on the
 * scratch data folder with a fixed seed.
 */
#include "harness/headless_engine.h"

#include "game_registry.h"
#include "harness/scratch_scenes.h"
#include "platform/engine/engine_components.h"
#include "platform/device/device.h"

namespace tb::fuzz {

HeadlessEngine::HeadlessEngine(const std::function<void(ScriptRegistry&)>& extraScripts) {
    log_.setStderr(false);
    registerEngineComponents(registry_);
    game::registerGameScripts(registry_);
    if (extraScripts) extraScripts(registry_);
    EngineOptions options;
    options.dataDir = scratchDataDir();
    options.seed = 1;
    engine_ = std::make_unique<Engine>(log_, registry_, settings_, options);
    // A fuzzed handler may well reach a "open this address" call.
    engine_->device().setOpener([](std::string_view) {});
}

}  // namespace tb::fuzz
