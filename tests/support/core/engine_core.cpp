/*
 * Fills the script registry before the engine is constructed over it, together with the log and
 * settings. Those three members are declared ahead of the engine pointer, so they are destroyed
 * after it.
 */
#include "support/core/engine_core.h"

#include "game_registry.h"
#include "platform/device/device.h"
#include "platform/engine/engine_components.h"

namespace tb::test {

EngineCore::EngineCore(const EngineFixtureOptions& o, const std::function<void(ScriptRegistry&)>& extraScripts) {
    log_.setStderr(false);
    log_.setCapture(o.captureLog);
    registerEngineComponents(registry_);
    if (o.withGameScripts) game::registerGameScripts(registry_);
    if (extraScripts) extraScripts(registry_);
    EngineOptions eo;
    eo.dataDir = o.dataDir.empty() ? std::string(TIDEBITE_SOURCE_DATA_DIR) : o.dataDir;
    eo.prefsPath = o.prefsPath;
    eo.seed = o.seed;
    eo.headless = o.headless;
    engine_ = std::make_unique<Engine>(log_, registry_, settings_, eo);
    // Has to follow construction, because the device is reached through the engine.
    if (o.openNothing) engine_->device().setOpener([](std::string_view) {});
}

}  // namespace tb::test
