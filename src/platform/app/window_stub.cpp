// Until the window backend lands: the window build runs the game headless.
#include "platform/app/headless.h"
#include "platform/app/window.h"
#include "platform/device/log.h"

namespace tb {

[[gnu::weak]] int runWindow(Log& log, const ScriptRegistry& registry, Settings& settings,
                            const EngineOptions& engineOptions, const AppOptions& options) {
    log.info("no window backend in this build: running headless");
    return runHeadless(log, registry, settings, engineOptions, options);
}

}  // namespace tb
