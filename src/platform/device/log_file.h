#pragma once
// One file the debug log writes to. A file with a limit is kept near it: once
// a line takes it past the limit, the file becomes PATH.1 (replacing the one
// before) and a new PATH starts, so a long-lived install keeps at most about
// twice the limit. Not thread-safe: the Log holds its lock around it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tb {

class LogFile {
public:
    static constexpr std::uintmax_t kNoLimit = 0;

    // Appends to `path`, making its folders; nullptr and `why` when it cannot.
    // A file already past `limitBytes` is turned over first.
    static std::unique_ptr<LogFile> open(const std::string& path, std::uintmax_t limitBytes, std::string& why);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Flushed at once: a crash keeps what came before it. False when the
    // line did not reach the file (a full disk), with the reason in `why`.
    // A file that failed once is written no more (its last line may be torn).
    bool write(std::string_view text, std::string& why);
    bool lost() const { return lost_; }
    // Each line starts with the local date and time (a player's log).
    void setTimestamped(bool on) { timestamped_ = on; }
    const std::string& path() const { return path_; }

private:
    LogFile(std::string path, std::FILE* file, std::uintmax_t limit, std::uintmax_t size);
    static std::string rotatedPath(const std::string& path) { return path + ".1"; }
    void turnOver();

    std::string path_;
    std::FILE* file_;
    std::uintmax_t limit_;
    std::uintmax_t size_;
    bool timestamped_ = false;
    bool lost_ = false;
};

}  // namespace tb
