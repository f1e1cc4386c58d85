#pragma once
// What a run records, fed by one recorder hooked to its engine: the
// `--record FILE` recording, whole, and the `last-session` ring beside the
// log. A run that records neither hooks nothing and pays nothing.
#include "platform/driver/last_session.h"
#include "platform/driver/session_recorder.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace tb {

class Engine;
struct AppOptions;

class SessionRecording {
public:
    // Null when the run records nothing, or (with `why` said) when the
    // --record file cannot be written. `frameTime`: the run's first frame time.
    static std::unique_ptr<SessionRecording> start(Engine& engine, const AppOptions& options, float frameTime,
                                                   std::string& why);
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    SessionRecorder& recorder() { return recorder_; }
    // Unhooks from the engine and writes the files out; false with a line
    // on stderr when the --record file could not be written whole.
    bool stop();

private:
    SessionRecording(Engine& engine, const AppOptions& options, float frameTime);

    Engine& engine_;
    SessionRecorder recorder_;
    std::string recordPath_;
    std::ofstream recordFile_;
    std::optional<StreamSink> recordSink_;
    std::unique_ptr<LastSession> lastSession_;
    bool stopped_ = false;
};

}  // namespace tb
