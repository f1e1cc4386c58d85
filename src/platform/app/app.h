#pragma once
// The program: command line, settings, log, store and engine, then the
// headless loop, the driver, or the window.
#include "platform/app/options.h"

#include <string>
#include <string_view>

namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;
using RegisterScripts = void (*)(ScriptRegistry&);
// The window backend's loop; returns the exit code. Absent in headless-only builds.
using RunWindow = int (*)(Log&, const ScriptRegistry&, Settings&, const EngineOptions&, const AppOptions&);

// A player's run that cannot open its window: one line saying what to do.
std::string noWindowLine(std::string_view why);
// A player's log file opens once the window is up, so a run that never
// gets one leaves the disk as it found it.
void beginPlayerLog(Log& log, const AppOptions& o);

// `autoplay` runs --autoplay (absent: the option is refused).
int runApp(int argc, char** argv, RegisterScripts registerGame, RunWindow runWindow = nullptr,
           Autoplay autoplay = nullptr);

}  // namespace tb
