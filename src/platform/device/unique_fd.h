#pragma once
// A POSIX file descriptor that closes on every path out. `close()` lets a
// writer see a failing close (NFS and some FUSE file systems only report a
// full disk there); a reader can leave it to the destructor.

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace tb {

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    std::error_code close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code{} : std::error_code{errno, std::generic_category()};
    }

private:
    int fd_;
};

}  // namespace tb
