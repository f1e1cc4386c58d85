#pragma once
// The program: command line, settings, log, store and engine, then the
// headless loop, the driver, or the window.
namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;
using RegisterScripts = void (*)(ScriptRegistry&);
// The window backend's loop; returns the exit code. Absent in headless-only builds.
using RunWindow = int (*)(Log&, const ScriptRegistry&, Settings&, const EngineOptions&, const AppOptions&);

int runApp(int argc, char** argv, RegisterScripts registerGame, RunWindow runWindow = nullptr);

}  // namespace tb
