#pragma once
// The command line. An unknown option or a wrong value is one clear line on
// stderr and exit code 2.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class Engine;
class SessionRecorder;
struct AppOptions;
// The game's autopilot behind --autoplay (the engine knows no game objects,
// so the game hands it in): plays on `engine` headless, prints its lines to
// `out`, returns the exit code.
using Autoplay = int (*)(Engine& engine, float frameTime, const AppOptions& options, std::ostream& out);

struct AppOptions {
    std::string prefsPath;              // --prefs (empty: the default place)
    std::string logPath;                // --log
    std::optional<std::uint64_t> seed;  // --seed
    std::string dataDir;                // --data (empty: beside the executable, else the source tree)
    std::vector<std::string> sets;      // --set KEY=VALUE
    bool headless = false;              // --headless
    std::string script;                 // --script FILE or -
    std::string recordPath;             // --record FILE
    std::string autoplay;               // --autoplay SPEC ("3", "1-20")
    int character = 0;                  // --character C
    std::string adLog;                  // --ad-log on|off
    std::string windowed;               // --windowed WxH
    bool fullscreen = false;            // --fullscreen
    Autoplay autopilot = nullptr;       // set by the program, not the command line
    std::string lastSessionPath;        // set by the program: the ring's file beside the log (empty: no ring)
    std::string playerLogPath;          // set by the program: a player's log file (empty: none)
    std::string playerLogStart;         // set by the program: that log's first line of the run
    // Set by the program for --autoplay --record: the autopilot's driver records.
    SessionRecorder* recorder = nullptr;
    // Set by the program: what a replayed recording says of its ad cards.
    std::optional<bool> adCardsCloseThemselves;
};

struct ParsedCommandLine {
    AppOptions options;
    int exitCode = -1;  // >= 0: stop now with this code (help, version, a bad option)
};

ParsedCommandLine parseCommandLine(int argc, char** argv);

// The data folder: --data, else one installed beside the executable, else the
// source tree this build was configured from.
std::string findDataDir(const std::string& requested, const char* argv0);

}  // namespace tb
