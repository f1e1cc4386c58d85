// The window build's entry: opens the SDL window and runs the game in it,
// or the driver script against it. Without a display a script runs headless;
// a player's run says what to do in one line and touches nothing.
#include "platform/app/app.h"
#include "platform/app/headless.h"
#include "platform/prefs/prefs_store.h"
#include "platform/app/options.h"
#include "platform/app/session_recording.h"
#include "platform/app/sdl/sdl_backend.h"
#include "platform/app/sdl/sdl_driver_commands.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/app/window/window_game.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace tb {

namespace {

SdlWindowConfig configFrom(const AppOptions& o) {
    SdlWindowConfig c;
    if (!o.windowed.empty()) std::sscanf(o.windowed.c_str(), "%dx%d", &c.width, &c.height);
    c.fullscreen = o.fullscreen;
    // A script runs at its own fixed frame time, as fast as it can.
    c.vsync = o.script.empty();
    return c;
}

// The fixed frame time a script steps; 0 when the setting is out of range.
float frameTimeSetting(Settings& settings) {
    const auto dt = static_cast<float>(settings.getFloat("frame_time"));
    return dt > 0.0f && dt <= 1.0f ? dt : 0.0f;
}

int runScript(WindowGame& game, SdlBackend& backend, float dt, SessionRecorder* recorder, const std::string& script) {
    Driver driver(game.engine(), std::cout, dt, [&] { game.scriptFrame(dt); });
    game.followDesktopFocus(false);
    // The window counts the frames it runs: a suspended one runs none.
    driver.setRecorder(recorder, false);
    addSubsystemCommands(driver);
    game.addCommands(driver);
    addSdlCommands(driver, backend);
    if (script == "-") return driver.run(std::cin, "<stdin>");
    std::ifstream in(script);
    if (!in) {
        std::cerr << "tidebite: cannot read the script " << script << "\n";
        return 2;
    }
    return driver.run(in, script);
}

}  // namespace

int runWindow(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
              const AppOptions& options) {
    const auto startedAt = std::chrono::steady_clock::now();
    std::string why;
    std::unique_ptr<SdlBackend> backend = SdlBackend::open(configFrom(options), why);
    if (!backend) {
        if (options.script.empty() && options.autoplay.empty()) {
            std::cerr << noWindowLine(why) << std::endl;
            return 1;
        }
        std::cout << "tidebite: no display (" << why << "): running headless instead" << std::endl;
        EngineOptions eo = engineOptions;
        eo.headless = true;
        return runHeadless(log, registry, settings, eo, options);
    }
    beginPlayerLog(log, options);
    const float dt = frameTimeSetting(settings);
    if (dt == 0.0f && !options.script.empty()) {
        std::cerr << "tidebite: setting \"frame_time\" must be above 0 and at most 1 second\n";
        return 2;
    }
    int code = 0;
    {
        WindowGame game(*backend, log, registry, settings, engineOptions, startedAt);
        if (!game.start()) return 1;
        // A window's own frames say their time in the recording from the first on.
        std::string recordWhy;
        std::unique_ptr<SessionRecording> recording =
            SessionRecording::start(game.engine(), options, dt > 0.0f ? dt : 1.0f / 60.0f, recordWhy);
        if (!recording && !recordWhy.empty()) {
            std::cerr << "tidebite: " << recordWhy << "\n";
            return 2;
        }
        SessionRecorder* recorder = recording ? &recording->recorder() : nullptr;
        game.setRecorder(recorder);
        if (!options.script.empty()) {
            code = runScript(game, *backend, dt, recorder, options.script);
        } else {
            while (game.frame()) {}
        }
        game.setRecorder(nullptr);
        const bool recordingWhole = !recording || recording->stop();
        game.engine().savePrefs();
        code = exitCodeOf(code, game.engine().prefs(), recordingWhole);
    }
    return code;
}

}  // namespace tb
