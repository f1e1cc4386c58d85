#include "platform/app/app.h"

#include "platform/app/headless.h"
#include "platform/device/system_languages.h"
#include "platform/app/options.h"
#include "platform/app/recording_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/device/log_path.h"
#include "platform/device/quit_signals.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs_path.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace tb {

namespace {

// Settings: the data folder's file, then the user's, then --set. `read`
// gets the files that were there.
Status loadSettings(Settings& settings, const std::string& dataDir, const AppOptions& o,
                    std::vector<std::string>& read) {
    std::error_code ec;
    if (Status st = settings.loadDataFile(dataDir, "settings.toml"); !st) return st;
    if (const std::string file = dataDir + "/settings.toml"; std::filesystem::exists(file, ec)) read.push_back(file);
    if (const std::string user = userSettingsPath(); !user.empty()) {
        if (Status st = settings.loadFile(user); !st) return st;
        if (std::filesystem::exists(user, ec)) read.push_back(user);
    }
    for (const std::string& kv : o.sets)
        if (Status st = settings.applyOverride(kv); !st) return st;
    if (Status st = settings.checkOrder("--set"); !st) return st;
    if (!o.adLog.empty())
        if (Status st = settings.set("ads.log", o.adLog, "--ad-log"); !st) return st;
    return success();
}

// A player's run: the window, which it needs.
// Runs driven by a program (--headless, --script, --autoplay) are not.
bool playerRun(const AppOptions& o) { return !o.headless && o.script.empty() && o.autoplay.empty(); }

// A player's terminal shows warnings and errors; the whole debug log, the
// ad layer's lines with it, goes to the user's state folder once the window
// is open (see beginPlayerLog). Programs keep every line on stderr, where
// tests and tools read them, and leave that folder alone. The web build has
// the browser's console instead.
void keepTerminalForPlayer(Log& log) {
#ifndef __EMSCRIPTEN__
    log.setStderrLevel(LogLevel::Warning);
#else
    (void)log;
#endif
}

// Where a player's log goes; the browser has its console and no file.
std::string playerLogPath() {
#ifndef __EMSCRIPTEN__
    return defaultLogPath();
#else
    return {};
#endif
}

// The first line of a player's run in its log: what a report of a fault
// needs to know first.
std::string startLine(const std::string& dataDir, const std::string& prefsPath, const std::vector<std::string>& read,
                      std::size_t overrides) {
    std::string settingsRead = read.empty() ? std::string("none") : fmt::format("{}", fmt::join(read, ", "));
    if (overrides > 0) settingsRead += fmt::format(" (and {} --set)", overrides);
    return fmt::format("tidebite {} started: data folder {}, save file {}, settings read: {}", TIDEBITE_VERSION,
                       dataDir, prefsPath, settingsRead);
}

}  // namespace

std::string noWindowLine(std::string_view why) {
    return fmt::format(
        "tidebite: no display ({}): nothing was played or saved; to play, run `xvfb-run scripts/play`, "
        "or drive the game with `--headless --script FILE`",
        why);
}

void beginPlayerLog(Log& log, const AppOptions& o) {
    if (o.playerLogPath.empty()) return;
    // Without the file the game still plays.
    if (log.openFile(o.playerLogPath, kPlayerLogLimit, true)) log.info(o.playerLogStart);
}

int runApp(int argc, char** argv, RegisterScripts registerGame, RunWindow runWindow, Autoplay autoplay) {
    ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    parsed.options.autopilot = autoplay;
    AppOptions& o = parsed.options;
    if (Status st = applyRecordingHeader(o); !st) {
        std::cerr << "tidebite: " << st.error() << "\n";
        return 2;
    }

    // A player's run needs its window: without one it would play against
    // the player's own save where nobody sees it.
    if (playerRun(o) && !runWindow) {
        std::cerr << noWindowLine("this build has no window") << "\n";
        return 1;
    }
    catchQuitSignals();
    Log log;
    if (!o.logPath.empty() && !log.openFile(o.logPath)) return 2;
    if (playerRun(o)) {
        keepTerminalForPlayer(log);
        o.playerLogPath = playerLogPath();
    }
    // No ring for the autopilot (balance and benchmark runs); --record records it.
    if (o.autoplay.empty()) o.lastSessionPath = lastSessionPathBeside(playerRun(o) ? playerLogPath() : o.logPath);
#ifdef __EMSCRIPTEN__
    drawSeedIfRecording(o, true);  // the page keeps its ring for the download
#else
    drawSeedIfRecording(o);
#endif
    const std::string dataDir = findDataDir(o.dataDir, argc > 0 ? argv[0] : nullptr);
    Settings settings;
    std::vector<std::string> settingsRead;
    if (Status st = loadSettings(settings, dataDir, o, settingsRead); !st) {
        std::cerr << "tidebite: " << st.error() << "\n";
        return 2;
    }
    ScriptRegistry registry;
    registerEngineComponents(registry);
    registerGame(registry);

    // The autopilot steps frames as fast as it can and draws none: said, and
    // played headless rather than in a window that would show nothing.
    if (!o.autoplay.empty() && !o.headless) {
        std::cerr << "tidebite: --autoplay plays headless (as with --headless); no window is opened\n";
        o.headless = true;
    }
    EngineOptions eo;
    eo.dataDir = dataDir;
    eo.prefsPath = o.prefsPath.empty() ? defaultPrefsPath() : o.prefsPath;
    if (playerRun(o)) o.playerLogStart = startLine(dataDir, eo.prefsPath, settingsRead, o.sets.size());
    eo.seed = o.seed;
    eo.headless = o.headless || !runWindow;
    eo.opensAddresses = !eo.headless && playerRun(o);
    eo.openerOutputPath = o.playerLogPath;
    eo.adCardsCloseThemselves = o.adCardsCloseThemselves;
    // A player's screen speaks the system's language; runs for programs
    // (tests, bots, tools) read the same English words wherever they run.
    if (!eo.headless) eo.systemLanguages = systemLanguages();
    if (!eo.headless) return runWindow(log, registry, settings, eo, o);
    return runHeadless(log, registry, settings, eo, o);
}

}  // namespace tb
