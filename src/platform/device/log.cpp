#include "platform/device/log.h"

#include <algorithm>

namespace tb {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (toStderr_) fmt::print(stderr, "{}{}\n", prefix, line);
    if (file_) {
        fmt::print(file_, "{}{}\n", prefix, line);
        std::fflush(file_);
    }
    if (capture_) captured_.emplace_back(line);
    for (auto& [id, sink] : sinks_) sink(level, line);
}

void Log::setStderr(bool on) {
    std::lock_guard lock(mutex_);
    toStderr_ = on;
}

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        errorf("cannot open the log file {}", path);
        return false;
    }
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back(nextSinkId_, std::move(sink));
    return nextSinkId_++;
}

void Log::removeSink(int id) {
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](auto& s) { return s.first == id; }),
                 sinks_.end());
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
