#pragma once
// The headless backend: no window, renderer or audio; a fixed frame time, as
// fast as the machine allows. Runs a driver script, or plays until quit.
namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;

int runHeadless(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
                const AppOptions& options);

}  // namespace tb
