#pragma once
// The debug log: one line an entry, to stderr and optionally to files.
// Safe to write from any thread (the second ad network calls back from its own).
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// Info is the debug log; a warning is something a player may want to know
// (the game goes on without part of itself); an error is a fault.
enum class LogLevel { Info, Warning, Error };

class LogFile;

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }

    template <class... Args>
    void infof(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void warningf(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void errorf(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    void write(LogLevel level, std::string_view line);

    // Where lines go. stderr is on by default; tests switch it off and listen.
    void setStderr(bool on);
    // stderr shows only lines of this level and above (default: all of them).
    void setStderrLevel(LogLevel least);
    // Every line also goes to the file at `path`, appended; with a limit the
    // file is turned over to PATH.1 past it (see LogFile); `timestamped`
    // starts each of its lines with the date and time. False (and an error
    // line) when it cannot be opened.
    bool openFile(const std::string& path, std::uintmax_t limitBytes = 0, bool timestamped = false);
    int addSink(Sink sink);  // returns an id for removeSink
    void removeSink(int id);

    // Keeps every line in memory too (tests read them back).
    void setCapture(bool on);
    std::vector<std::string> captured() const;
    void clearCaptured();

private:
    // One line to every output; an output that fails is added to `lost`.
    void emit(LogLevel level, std::string_view line, std::vector<std::string>& lost);

    mutable std::mutex mutex_;
    bool toStderr_ = true;
    bool stderrLost_ = false;
    LogLevel stderrLeast_ = LogLevel::Info;
    std::vector<std::unique_ptr<LogFile>> files_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSinkId_ = 1;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

}  // namespace tb
