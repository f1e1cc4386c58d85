#pragma once
// The debug log: one line an entry, to stderr and optionally to a file.
// Safe to write from any thread (the second ad network calls back from its own).
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }

    template <class... Args>
    void infof(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void errorf(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    void write(LogLevel level, std::string_view line);

    // Where lines go. stderr is on by default; tests switch it off and listen.
    void setStderr(bool on);
    bool openFile(const std::string& path);  // false (and an error line) when it cannot be opened
    int addSink(Sink sink);                  // returns an id for removeSink
    void removeSink(int id);

    // Keeps every line in memory too (tests read them back).
    void setCapture(bool on);
    std::vector<std::string> captured() const;
    void clearCaptured();

private:
    mutable std::mutex mutex_;
    bool toStderr_ = true;
    std::FILE* file_ = nullptr;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSinkId_ = 1;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

}  // namespace tb
