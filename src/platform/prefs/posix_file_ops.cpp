#include "platform/prefs/posix_file_ops.h"

#include "platform/device/unique_fd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tb {
namespace {

// Use it directly after the failing call, before another call can overwrite errno. In a return
// statement it is evaluated before Fd's destructor runs, so that close cannot change the reported
// error.
std::error_code lastError() { return {errno, std::generic_category()}; }

FileId idFrom(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The lock lasts as long as the descriptor is open.
class LockFd final : public FileLock {
public:
    explicit LockFd(int fd) : fd_(fd) {}
    ~LockFd() override {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor, and a lock held through it, from passing to a program
        // started with exec.
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::error_code syncOpened(const char* path, int flags) {
    UniqueFd fd(openRetrying(path, flags));
    if (!fd.ok()) return lastError();
    if (::fsync(fd.get()) != 0) {
        // Some file systems cannot sync a folder at all; there is nothing more
        // durable to be had there, so that is not a failed save.
        bool unsupported = (flags & O_DIRECTORY) && (errno == EINVAL || errno == ENOTSUP);
        if (!unsupported) return lastError();
    }
    return fd.close();
}

// Errors after which a plain copy may still work. Others, such as EEXIST or ENOSPC, end the clone.
bool linksUnsupported(int err) {
    return err == EPERM || err == EXDEV || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK;
}

}  // namespace

// lstat first so that a device or a FIFO is not even opened (opening some
// devices does something); fstat after, as the name may have changed between.
std::error_code PosixFileOps::readFile(const std::string& path, std::string& out, FileId& id) {
    out.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return lastError();
    if (!S_ISREG(st.st_mode)) return StoreFileError::NotRegular;
    UniqueFd fd(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!fd.ok()) return lastError();
    if (::fstat(fd.get(), &st) != 0) return lastError();
    if (!S_ISREG(st.st_mode)) return StoreFileError::NotRegular;
    id = idFrom(st);
    if (static_cast<std::uint64_t>(st.st_size) > kMaxStoreBytes) return StoreFileError::TooLarge;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
        if (out.size() > kMaxStoreBytes) return StoreFileError::TooLarge;  // grew while read
    }
    return {};
}

std::error_code PosixFileOps::idOf(const std::string& path, FileId& id) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return lastError();
    if (!S_ISREG(st.st_mode)) return StoreFileError::NotRegular;
    id = idFrom(st);
    return {};
}

std::error_code PosixFileOps::followLinks(const std::string& path, std::string& resolved) {
    struct stat st;
    // A name that cannot be looked up comes back unchanged and without an error, so a file not yet
    // created keeps its path.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        resolved = path;
        return {};
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return lastError();
    resolved = real;
    std::free(real);
    return {};
}

// A lock path that is a folder, or a lock file we may not write, is locked
// all the same through a descriptor opened for reading: flock needs no more,
// and every copy of the game that meets the same thing there meets the
// same lock.
std::error_code PosixFileOps::lock(const std::string& path, std::unique_ptr<FileLock>& held) {
    auto fd = std::make_unique<LockFd>(openRetrying(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (fd->get() < 0 && (errno == EISDIR || errno == EACCES)) {
        const int first = errno;
        fd = std::make_unique<LockFd>(openRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0));
        if (fd->get() < 0 && first == EACCES) errno = first;  // a folder we may not write to: said as that
    }
    if (fd->get() < 0) return lastError();
    int got;
    do {
        got = ::flock(fd->get(), LOCK_EX | LOCK_NB);
    } while (got != 0 && errno == EINTR);
    if (got != 0) {
        return errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again) : lastError();
    }
    held = std::move(fd);
    return {};
}

// The names come unsorted and include "." and "..".
std::vector<std::string> PosixFileOps::namesIn(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* entry = ::readdir(d)) names.emplace_back(entry->d_name);
    ::closedir(d);
    return names;
}

// lstat makes a dangling link count as existing, which agrees with O_EXCL in writeFile.
bool PosixFileOps::exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::error_code PosixFileOps::makeFolders(const std::string& dir, std::vector<std::string>& made) {
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) == 0) {
            made.push_back(part);
        } else if (!part.empty()) {
            if (errno != EEXIST) return lastError();
            struct stat st;  // a file of that name is no folder
            if (::stat(part.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
                return std::make_error_code(std::errc::not_a_directory);
        }
        if (slash == std::string::npos) return {};
    }
}

std::error_code PosixFileOps::writeFile(const std::string& path, std::string_view bytes) {
    UniqueFd fd(openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644));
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

// fsync acts on the file rather than the descriptor, so a new read-only one flushes what writeFile
// wrote through its own.
std::error_code PosixFileOps::syncFile(const std::string& path) { return syncOpened(path.c_str(), O_RDONLY); }

std::error_code PosixFileOps::cloneFile(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return {};
    if (!linksUnsupported(errno)) return lastError();
    std::string bytes;
    FileId ignored;
    // The fallback copy goes through readFile, so its regular-file check and size limit apply here
    // too.
    if (auto ec = readFile(from, bytes, ignored)) return ec;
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
    // O_DIRECTORY refuses anything but a folder and also lets syncOpened accept a file system that
    // cannot sync one.
    return syncOpened(dir.c_str(), O_RDONLY | O_DIRECTORY);
}

}  // namespace tb
