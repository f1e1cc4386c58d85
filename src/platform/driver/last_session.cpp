/*
 * Keeps the recording in memory and puts it on disk when an error was logged or the session ends.
 * The log sink only raises a flag, as it can run on another thread; frameEnded() finds the flag
 * and writes.
 */
#include "platform/driver/last_session.h"

#include "platform/device/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace tb {

LastSession::LastSession(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    logSink_ = log_.addSink([this](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) errorLogged_.store(true, std::memory_order_relaxed);
    });
}

LastSession::~LastSession() { log_.removeSink(logSink_); }

void LastSession::frameEnded(double sessionSeconds) {
    now_ = sessionSeconds;
    // Within the gap the flag stays up, so an error 3 s after a write is not lost but written
    // about 7 s later.
    if (!errorLogged_.load(std::memory_order_relaxed) || now_ - writtenAt_ < kErrorGapSeconds) return;
    // Lowered before the write, so that an error logged meanwhile raises it again.
    errorLogged_.store(false, std::memory_order_relaxed);
    writtenAt_ = now_;
    (void)writeFile();
}

void LastSession::finish() { (void)writeFile(); }

void LastSession::writeTo(std::ostream& out) {
    if (recorder_) recorder_->flushFrames();
    out << header_;
    if (!ring_.whole(now_))
        out << "# only the last " << static_cast<int>(RecordingRing::kKeptSeconds)
            << " s of a longer session: its start is not here, so a replay plays these inputs from a fresh "
               "start and does not end where the session did\n";
    ring_.writeTo(out, now_);
}

bool LastSession::writeFile() {
    if (path_.empty()) return true;
    const std::string temp = path_ + ".new" + std::to_string(::getpid());  // two copies of the game, two temps
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        writeTo(out);
        out.flush();
        // Renamed only if all the writes and the flush went well, so a full disk leaves the old
        // file alone.
        if (out && std::rename(temp.c_str(), path_.c_str()) == 0) return true;
    }
    // Kept at once, because remove() may change errno.
    const int error = errno;
    std::remove(temp.c_str());
    // A warning, not an error: an error would ask for this file again.
    if (!failedOnce_) log_.warningf("cannot write the last session to {}: {}", path_, std::strerror(error));
    failedOnce_ = true;
    return false;
}

}  // namespace tb
