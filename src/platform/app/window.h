#pragma once
// The window backend (SDL2 + GLES 3.0 + OpenAL). Without a display it says so
// in one line and plays the headless autoplay of level 1 instead.
namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;

int runWindow(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
              const AppOptions& options);

}  // namespace tb
