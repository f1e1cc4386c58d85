#include "platform/app/headless.h"

#include "platform/app/options.h"
#include "platform/core/engine.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"

#include <fstream>
#include <iostream>

namespace tb {

int runHeadless(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& eo,
                const AppOptions& o) {
    Engine engine(log, registry, settings, eo);
    if (Status st = engine.scenes().loadNow(SceneManager::kStartScene); !st) {
        log.errorf("cannot start: {}", st.error());
        return 1;
    }
    const float dt = static_cast<float>(settings.getFloat("frame_time"));
    if (!(dt > 0.0f && dt <= 1.0f)) {
        std::cerr << "tidebite: setting \"frame_time\" must be above 0 and at most 1 second\n";
        return 2;
    }
    int code = 0;
    if (!o.autoplay.empty()) {
        if (!o.autopilot) {
            std::cerr << "tidebite: this build has no autopilot for --autoplay\n";
            return 2;
        }
        code = o.autopilot(engine, dt, o, std::cout);
    } else if (!o.script.empty()) {
        Driver driver(engine, std::cout, dt, [&] { engine.frame(dt); });
        addSubsystemCommands(driver);
        if (o.script == "-") {
            code = driver.run(std::cin, "<stdin>");
        } else {
            std::ifstream in(o.script);
            if (!in) {
                std::cerr << "tidebite: cannot read the script " << o.script << "\n";
                return 2;
            }
            code = driver.run(in, o.script);
        }
    } else {
        while (!engine.quitRequested()) engine.frame(dt);
    }
    engine.savePrefs();
    // A test or bot run that lost its progress must not look like a good one.
    if (code == 0 && engine.prefs().everySaveFailed()) code = kExitEverySaveFailed;
    return code;
}

}  // namespace tb
