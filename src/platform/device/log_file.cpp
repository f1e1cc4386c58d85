/*
 * Appends text to a log file and keeps a running byte count that decides when the file is moved
 * aside. open() seeds the count from the size on disk, write() adds to it, and turnOver() starts
 * it again from zero. The first failed write sets lost_, after which write() returns false at once
 * and leaves `why` untouched.
 */
#include "platform/device/log_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace tb {

namespace fs = std::filesystem;

namespace {

// "2027-01-04 12:03:11.123 ", the local clock as the player's own.
std::string timestampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03} ", text, duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::uintmax_t limitBytes, std::string& why) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::uintmax_t size = fs::file_size(path, ec);
    // file_size returns the largest possible value on error, so without this a path that does not
    // exist yet would count as over any limit.
    if (ec) size = 0;
    if (limitBytes != kNoLimit && size >= limitBytes) {
        fs::rename(path, rotatedPath(path), ec);
        if (!ec) size = 0;
    }
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, file, limitBytes, size));
}

LogFile::LogFile(std::string path, std::FILE* file, std::uintmax_t limit, std::uintmax_t size)
    : path_(std::move(path)), file_(file), limit_(limit), size_(size) {}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

bool LogFile::write(std::string_view text, std::string& why) {
    if (lost_) return false;
    if (!file_) {
        why = "it could not be opened again after turning over";
        lost_ = true;
        return false;
    }
    // Cleared so that a short write which sets no errno is reported as EIO, not as some earlier
    // call's error.
    errno = 0;
    bool whole = true;
    if (timestamped_) {
        const std::string stamp = timestampNow();
        whole = std::fwrite(stamp.data(), 1, stamp.size(), file_) == stamp.size();
        size_ += stamp.size();
    }
    whole = whole && std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    if (std::fflush(file_) != 0 || !whole) {
        why = std::strerror(errno != 0 ? errno : EIO);
        lost_ = true;
        return false;
    }
    size_ += text.size();
    // Checked after the write, so the line that crosses the limit stays whole: with a limit of 100
    // and 90 bytes used, a 20-byte line makes 110 and the next line starts the new file.
    if (limit_ != kNoLimit && size_ >= limit_) turnOver();
    return true;
}

// A file that cannot be reopened after the turn leaves the log without it
// for the rest of the run; stderr and the other outputs go on.
void LogFile::turnOver() {
    std::fclose(file_);
    std::error_code ec;
    fs::rename(path_, rotatedPath(path_), ec);
    file_ = std::fopen(path_.c_str(), "a");
    size_ = 0;
}

}  // namespace tb
