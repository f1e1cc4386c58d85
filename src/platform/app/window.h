#pragma once
// The window backend (SDL2 + GLES 3.0 + OpenAL). Without a display a script
// runs headless; a player's run says what to do in one line and exits 1.
namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;

int runWindow(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
              const AppOptions& options);

}  // namespace tb
