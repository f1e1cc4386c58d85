#pragma once
// The `last-session` file beside the log: the ring of the last five minutes
// of the session, written when the game logs an error (at the end of that
// frame, at most once in kErrorGapSeconds) and when it quits, so that a
// bug report carries a replay. A ring that still holds the session from its
// start replays exactly; a longer session's file says what it lacks.
#include "platform/driver/recording_ring.h"
#include "platform/driver/session_recorder.h"

#include <atomic>
#include <iosfwd>
#include <string>

namespace tb {

class Log;

class LastSession final : public RecordSink {
public:
    static constexpr double kErrorGapSeconds = 10.0;

    LastSession(std::string path, Log& log);
    ~LastSession() override;
    LastSession(const LastSession&) = delete;
    LastSession& operator=(const LastSession&) = delete;

    // The recorder whose frames not yet said are flushed before a write.
    void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }
    const std::string& path() const { return path_; }

    void begin(std::string_view header) override { header_ = header; }
    void write(std::string_view line, double sessionSeconds) override { ring_.push(line, sessionSeconds); }
    void frameEnded(double sessionSeconds) override;
    void finish() override;

    // Writes the file now (through a temp file: the last one stays until
    // the new one is whole); false and a warning when it cannot. A ring
    // without a path (the web page's) writes no file.
    bool writeFile();
    // The recording as the file would hold it (the page's download).
    void writeTo(std::ostream& out);

private:
    std::string path_;
    Log& log_;
    int logSink_ = 0;
    std::atomic<bool> errorLogged_{false};  // the ad network's thread logs too
    double now_ = 0.0, writtenAt_ = -kErrorGapSeconds;
    bool failedOnce_ = false;
    SessionRecorder* recorder_ = nullptr;
    std::string header_;
    RecordingRing ring_;
};

}  // namespace tb
