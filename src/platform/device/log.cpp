/*
 * Sends each log line to stderr, the open files, the in-memory capture and the sinks, in that
 * order. write() holds the one mutex while emit() does the output and hands back a notice for an
 * output that just failed, which write() then emits in turn. The setters take the same mutex, so a
 * change falls between lines. Sinks run with it held and it is not recursive, so a sink must not
 * call back into the same Log.
 */
#include "platform/device/log.h"

#include "platform/device/log_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tb {

// Defined here, where LogFile is complete: the header only declares it, and destroying files_
// needs the full type.
Log::Log() = default;
Log::~Log() = default;

namespace {

const char* prefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Info: break;
    }
    return "";
}

// Plain stdio, never fmt::print: that throws when stderr is a full disk or a
// closed pipe, and a log line must never stop the game.
bool writeStderr(const char* prefix, std::string_view line, std::string& why) {
    const std::string text = fmt::format("{}{}\n", prefix, line);
    // Cleared so that a stale errno is not reported; a failure that sets none reads as EIO below.
    errno = 0;
    const bool whole = std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
    if (std::fflush(stderr) == 0 && whole) return true;
    why = std::strerror(errno != 0 ? errno : EIO);
    std::clearerr(stderr);
    return false;
}

}  // namespace

// An output that fails is left alone from then on and said once on the
// outputs that still work, so the game plays on with whatever log it has.
void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lost;
    emit(level, line, lost);
    while (!lost.empty()) {
        // Moved out and popped first, since emit() may append to the same vector when another
        // output fails on the notice.
        const std::string notice = std::move(lost.back());
        lost.pop_back();
        emit(LogLevel::Error, notice, lost);
    }
}

void Log::emit(LogLevel level, std::string_view line, std::vector<std::string>& lost) {
    const char* prefix = prefixOf(level);
    std::string why;
    // The write comes last in the chain, so a filtered line never touches stderr: with Warning as
    // the least level, Info (0 < 1) still reaches files and sinks.
    if (toStderr_ && level >= stderrLeast_ && !stderrLost_ && !writeStderr(prefix, line, why)) {
        stderrLost_ = true;
        lost.push_back(fmt::format("the log cannot be written to stderr ({}); its lines go on elsewhere", why));
    }
    if (!files_.empty()) {
        const std::string text = fmt::format("{}{}\n", prefix, line);
        for (auto& file : files_)
            if (!file->lost() && !file->write(text, why))
                lost.push_back(fmt::format("the log file {} cannot be written ({}); its lines go on elsewhere",
                                           file->path(), why));
    }
    // Captured without the prefix; sinks get the level as an argument instead.
    if (capture_) captured_.emplace_back(line);
    for (auto& [id, sink] : sinks_) sink(level, line);
}

void Log::setStderr(bool on) {
    std::lock_guard lock(mutex_);
    toStderr_ = on;
}

void Log::setStderrLevel(LogLevel least) {
    std::lock_guard lock(mutex_);
    stderrLeast_ = least;
}

bool Log::openFile(const std::string& path, std::uintmax_t limitBytes, bool timestamped) {
    std::string why;
    std::unique_ptr<LogFile> file = LogFile::open(path, limitBytes, why);
    if (!file) {
        errorf("cannot open the log file {}: {}", path, why);
        return false;
    }
    file->setTimestamped(timestamped);
    // Locked only now, because errorf() above takes the same mutex through write().
    std::lock_guard lock(mutex_);
    files_.push_back(std::move(file));
    return true;
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back(nextSinkId_, std::move(sink));
    return nextSinkId_++;
}

void Log::removeSink(int id) {
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](auto& s) { return s.first == id; }), sinks_.end());
}

void Log::setCapture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
}

std::vector<std::string> Log::captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

void Log::clearCaptured() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

}  // namespace tb
