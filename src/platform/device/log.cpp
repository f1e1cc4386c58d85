#include "platform/device/log.h"

#include "platform/device/log_file.h"

#include <algorithm>

namespace tb {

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

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    const char* prefix = prefixOf(level);
    if (toStderr_ && level >= stderrLeast_) fmt::print(stderr, "{}{}\n", prefix, line);
    if (!files_.empty()) {
        const std::string text = fmt::format("{}{}\n", prefix, line);
        for (auto& file : files_) file->write(text);
    }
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
