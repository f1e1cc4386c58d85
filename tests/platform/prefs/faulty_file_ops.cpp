/*
 * Passes file operations on to a real implementation and makes chosen changes to the disk fail on
 * the way. Operations that alter the disk go through change(), which numbers and records them,
 * then either runs the real call or returns an error. Reads, lookups and locks bypass it, so they
 * use up no number and still work after a simulated crash.
 */
#include "faulty_file_ops.h"

namespace tb {

void FaultyFileOps::failOperation(int n, std::errc error) {
    reset();
    mode_ = Mode::FailOne, target_ = n, error_ = error;
}

void FaultyFileOps::failFrom(int n, std::errc error) {
    reset();
    mode_ = Mode::FailFrom, target_ = n, error_ = error;
}

void FaultyFileOps::crashAt(int n) {
    reset();
    mode_ = Mode::Crash, target_ = n;
}

// Each arming method calls this before setting its mode, so numbering restarts at 0 and a crashed
// instance works again. The read hook stays installed.
void FaultyFileOps::reset() {
    mode_ = Mode::None;
    faultHit_ = dead_ = false;
    changes_.clear();
}

std::error_code FaultyFileOps::change(std::string what, const std::function<std::error_code()>& real,
                                      const std::function<void()>& torn) {
    // Taken before the push, so the first change is 0. With failOperation(1, e), change 0 runs, 1
    // returns e and 2 runs.
    const int index = static_cast<int>(changes_.size());
    // Recorded ahead of the dead check, so attempts after a crash are listed too.
    changes_.push_back(std::move(what));
    if (dead_) return std::make_error_code(std::errc::io_error);
    bool faulty = (mode_ == Mode::FailOne && index == target_) || (mode_ == Mode::FailFrom && index >= target_) ||
                  (mode_ == Mode::Crash && index == target_);
    if (!faulty) return real();
    faultHit_ = true;
    if (torn) torn();
    if (mode_ == Mode::Crash) dead_ = true;
    return std::make_error_code(error_);
}

std::error_code FaultyFileOps::readFile(const std::string& path, std::string& out, FileId& id) {
    std::error_code ec = real_.readFile(path, out, id);
    // The hook runs even after a failed read, and too late to affect `out` or `id`.
    if (afterRead_) afterRead_(path);
    return ec;
}

std::error_code FaultyFileOps::idOf(const std::string& path, FileId& id) { return real_.idOf(path, id); }

std::error_code FaultyFileOps::followLinks(const std::string& path, std::string& resolved) {
    return real_.followLinks(path, resolved);
}

std::error_code FaultyFileOps::lock(const std::string& path, std::unique_ptr<FileLock>& held) {
    return real_.lock(path, held);
}

std::vector<std::string> FaultyFileOps::namesIn(const std::string& dir) { return real_.namesIn(dir); }

bool FaultyFileOps::exists(const std::string& path) { return real_.exists(path); }

std::error_code FaultyFileOps::makeFolders(const std::string& dir, std::vector<std::string>& made) {
    return change("makeFolders " + dir, [&] { return real_.makeFolders(dir, made); });
}

std::error_code FaultyFileOps::writeFile(const std::string& path, std::string_view bytes) {
    // The torn write calls real_ directly, so it takes no number; 10 bytes leave 5, a single byte
    // leaves an empty file.
    return change(
        "writeFile " + path, [&] { return real_.writeFile(path, bytes); },
        [&] { real_.writeFile(path, bytes.substr(0, bytes.size() / 2)); });
}

std::error_code FaultyFileOps::syncFile(const std::string& path) {
    return change("syncFile " + path, [&] { return real_.syncFile(path); });
}

std::error_code FaultyFileOps::cloneFile(const std::string& from, const std::string& to) {
    return change("cloneFile " + from + " " + to, [&] { return real_.cloneFile(from, to); });
}

std::error_code FaultyFileOps::rename(const std::string& from, const std::string& to) {
    return change("rename " + from + " " + to, [&] { return real_.rename(from, to); });
}

std::error_code FaultyFileOps::remove(const std::string& path) {
    return change("remove " + path, [&] { return real_.remove(path); });
}

std::error_code FaultyFileOps::syncFolder(const std::string& dir) {
    return change("syncFolder " + dir, [&] { return real_.syncFolder(dir); });
}

}  // namespace tb
