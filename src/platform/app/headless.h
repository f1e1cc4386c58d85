#pragma once
// The headless backend: no window, renderer or audio; a fixed frame time, as
// fast as the machine allows. Runs a driver script, or plays until quit.
namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;

// The exit code of a headless run in which saves were tried and none went
// through (0 and 1 are the script's, 2 a bad command line).
inline constexpr int kExitEverySaveFailed = 3;

int runHeadless(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
                const AppOptions& options);

}  // namespace tb
