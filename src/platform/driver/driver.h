#pragma once
// The driver: a line-based command language that tests, bots and tools use to
// play the game headless (or in the window build). See the README for the
// commands. Prints go to `out`; an unknown command, a bad argument or a target
// that names nothing stops the run with the script's line number (exit code 1).
#include "platform/device/result.h"
#include "platform/driver/session_recorder.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Engine;
class GameObject;

class Driver {
public:
    using RunFrame = std::function<void()>;
    // A command's words after its name; the whole rest of the line as `rest`.
    struct Args {
        std::vector<std::string> words;
        std::string rest;
    };
    using Command = std::function<Status(const Args&)>;

    Driver(Engine& engine, std::ostream& out, float frameTime, RunFrame runFrame);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs every line; returns the exit code (0, or 1 when stopped by an error).
    int run(std::istream& in, const std::string& scriptName);
    Status runLine(std::string_view line);

    // More commands (the ad layer's `ad close`, the window's `screenshot`).
    void addCommand(std::string name, Command command);
    // Null (the default) records nothing. A window counts the frames it
    // runs itself (it holds some back while its focus is away).
    void setRecorder(SessionRecorder* recorder, bool countsFrames = true) {
        recorder_ = recorder;
        recorderCountsFrames_ = countsFrames;
    }

    // What a TARGET names, or an error saying which step failed.
    Result<GameObject*> resolve(std::string_view target) const;
    void frames(int count);
    // The frame time a frame steps now (`dt` changes it).
    float frameTime() const { return frameTime_; }
    Engine& engine() const { return engine_; }
    std::ostream& out() const { return out_; }

private:
    void addBuiltins();
    Status print(const Args& a);
    void printTexts();
    Status event(const Args& a);
    Status clock(const Args& a);
    Status frameTimeCommand(const Args& a);
    Status focus(const Args& a);
    void releaseHeldInput();

    Engine& engine_;
    std::ostream& out_;
    float frameTime_;
    RunFrame runFrame_;
    SessionRecorder* recorder_ = nullptr;
    bool recorderCountsFrames_ = true;
    bool focusLost_ = false;   // frames stand still, as a window's do without its focus
    ReplayClock replayClock_;  // the clock source once a `clock` line has run
    std::map<std::string, Command, std::less<>> commands_;
};

// Numbers in their shortest form; positions with at most three decimals.
std::string formatNumber(double value);
std::string formatPosition(double value);
std::string quoteText(std::string_view text);
// A name from a script or a file as an error line quotes it: at most
// `longest` characters, control and non-ASCII bytes as \xHH.
std::string shownName(std::string_view name, std::size_t longest = 80);

}  // namespace tb
