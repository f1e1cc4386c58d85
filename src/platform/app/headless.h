#pragma once
// The headless backend: no window, renderer or audio; a fixed frame time, as
// fast as the machine allows. Runs a driver script, or plays until quit.
namespace tb {

class Log;
class ScriptRegistry;
class Settings;
struct EngineOptions;
struct AppOptions;

class PrefsStore;

// Exit codes of a run that lost output though its script went well (0 and 1
// are the script's, 2 a bad command line): its progress is not kept (every
// save tried failed, or the save is a link that leads nowhere), another copy
// of the game holds the save, or the recording could not be written whole.
inline constexpr int kExitEverySaveFailed = 3;
inline constexpr int kExitAnotherCopy = 4;
inline constexpr int kExitRecordingCut = 5;

// The script's code, or the code of the output this run lost.
int exitCodeOf(int scriptCode, const PrefsStore& prefs, bool recordingWhole);

int runHeadless(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
                const AppOptions& options);

}  // namespace tb
