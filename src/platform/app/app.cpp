#include "platform/app/app.h"

#include "platform/app/headless.h"
#include "platform/app/options.h"
#include "platform/core/engine.h"
#include "platform/core/engine_components.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs_path.h"

#include <fmt/format.h>

#include <iostream>

namespace tb {

namespace {

// Settings: the data folder's file, then the user's, then --set.
Status loadSettings(Settings& settings, const std::string& dataDir, const AppOptions& o) {
    if (Status st = settings.loadFile(dataDir + "/settings.toml"); !st) return st;
    if (const std::string user = userSettingsPath(); !user.empty())
        if (Status st = settings.loadFile(user); !st) return st;
    for (const std::string& kv : o.sets)
        if (Status st = settings.applyOverride(kv); !st) return st;
    if (Status st = settings.checkOrder("--set"); !st) return st;
    if (!o.adLog.empty())
        if (Status st = settings.set("ads.log", o.adLog, "--ad-log"); !st) return st;
    return success();
}

}  // namespace

int runApp(int argc, char** argv, RegisterScripts registerGame, RunWindow runWindow, Autoplay autoplay) {
    ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    parsed.options.autopilot = autoplay;
    const AppOptions& o = parsed.options;

    Log log;
    if (!o.logPath.empty() && !log.openFile(o.logPath)) return 2;
    const std::string dataDir = findDataDir(o.dataDir, argc > 0 ? argv[0] : nullptr);
    Settings settings;
    if (Status st = loadSettings(settings, dataDir, o); !st) {
        std::cerr << "tidebite: " << st.error() << "\n";
        return 2;
    }
    ScriptRegistry registry;
    registerEngineComponents(registry);
    registerGame(registry);

    EngineOptions eo;
    eo.dataDir = dataDir;
    eo.prefsPath = o.prefsPath.empty() ? defaultPrefsPath() : o.prefsPath;
    eo.seeded = o.seed.has_value();
    eo.seed = o.seed.value_or(0);
    eo.headless = o.headless || !runWindow;
    if (!eo.headless) return runWindow(log, registry, settings, eo, o);
    return runHeadless(log, registry, settings, eo, o);
}

}  // namespace tb
