#include "platform/prefs/posix_file_ops.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tb {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Closes on every path out, and lets the writer see a failing close (NFS and
// some FUSE file systems only report a full disk there).
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    std::error_code close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code{} : lastError();
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::error_code syncOpened(const char* path, int flags) {
    Fd fd(openRetrying(path, flags));
    if (!fd.ok()) return lastError();
    if (::fsync(fd.get()) != 0) {
        // Some file systems cannot sync a folder at all; there is nothing more
        // durable to be had there, so that is not a failed save.
        bool unsupported = (flags & O_DIRECTORY) && (errno == EINVAL || errno == ENOTSUP);
        if (!unsupported) return lastError();
    }
    return fd.close();
}

bool linksUnsupported(int err) {
    return err == EPERM || err == EXDEV || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS ||
           err == EMLINK;
}

}  // namespace

std::error_code PosixFileOps::readFile(const std::string& path, std::string& out) {
    out.clear();
    Fd fd(openRetrying(path.c_str(), O_RDONLY));
    if (!fd.ok()) return lastError();
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return {};
}

bool PosixFileOps::exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::error_code PosixFileOps::makeFolders(const std::string& dir) {
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return lastError();
        if (slash == std::string::npos) return {};
    }
}

std::error_code PosixFileOps::writeFile(const std::string& path, std::string_view bytes) {
    Fd fd(openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!fd.ok()) return lastError();
    while (!bytes.empty()) {
        ssize_t put = ::write(fd.get(), bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return fd.close();
}

std::error_code PosixFileOps::syncFile(const std::string& path) { return syncOpened(path.c_str(), O_RDONLY); }

std::error_code PosixFileOps::cloneFile(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return {};
    if (!linksUnsupported(errno)) return lastError();
    std::string bytes;
    if (auto ec = readFile(from, bytes)) return ec;
    if (auto ec = writeFile(to, bytes)) return ec;
    return syncFile(to);
}

std::error_code PosixFileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileOps::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileOps::syncFolder(const std::string& dir) {
    return syncOpened(dir.c_str(), O_RDONLY | O_DIRECTORY);
}

}  // namespace tb
