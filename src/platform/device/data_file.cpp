#include "platform/device/data_file.h"

#include "platform/device/unique_fd.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tb {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr const char* kFolder = "a folder, not a file";
constexpr const char* kNotRegular = "not a regular file (a FIFO, a device or a socket)";
constexpr const char* kMissing = kMissingFile;

std::string unreadable(int error) { return fmt::format("unreadable ({})", std::strerror(error)); }

std::string kindWord(DataKind kind) {
    switch (kind) {
        case DataKind::Scene: return "scene file";
        case DataKind::Table: return "table";
        case DataKind::Sound: return "sound";
        case DataKind::Model: return "model";
        case DataKind::Image: return "image";
        case DataKind::Font: return "font";
    }
    return "file";
}

// The name a data file gives (a table's entry, a skin's font) stays below
// the folder: not absolute, and no `..` that climbs out of it. A link the
// install itself placed in the folder is followed, as an install may link
// its font to the system's copy; what it leads to must still be a regular
// file of its kind's size.
bool staysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    int depth = 0;
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        if (slash == std::string_view::npos) break;
        relative.remove_prefix(slash + 1);
    }
    return true;
}

// O_NONBLOCK: a FIFO opens at once instead of waiting for a writer (and is
// refused by the fstat after); O_NOCTTY: a terminal never becomes ours.
Result<std::string> readOpened(const std::string& path, std::size_t limit, const std::string& kind,
                               FileReadError* why) {
    using R = Result<std::string>;
    const auto fail = [&](std::string what, bool missing = false) {
        if (why) *why = {what, missing};
        return R::failure(std::move(what));
    };
    // stat first so that a device or a FIFO is not even opened (opening some
    // devices does something); fstat after, as the name may change between.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? kFolder : kNotRegular);
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int e = errno;
        return fail(e == ENOENT ? kMissing : unreadable(e), e == ENOENT);
    }
    if (::fstat(fd.get(), &st) != 0) return fail(unreadable(errno));
    if (S_ISDIR(st.st_mode)) return fail(kFolder);
    if (!S_ISREG(st.st_mode)) return fail(kNotRegular);
    const auto tooLarge = [&] {
        return fail(fmt::format("larger than {} KiB, more than a {} holds", limit / 1024, kind));
    };
    if (static_cast<std::uint64_t>(st.st_size) > limit) return tooLarge();
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(unreadable(errno));
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
        if (out.size() > limit) return tooLarge();  // it grew while read
    }
    return out;
}

}  // namespace

std::size_t dataFileLimit(DataKind kind) {
    switch (kind) {
        case DataKind::Scene: return 4 * kMiB;
        case DataKind::Table: return 1 * kMiB;
        case DataKind::Sound:
        case DataKind::Model: return 32 * kMiB;
        case DataKind::Image:
        case DataKind::Font: return 16 * kMiB;
    }
    return kMiB;
}

Result<std::string> readDataFile(const std::string& dataDir, std::string_view relative, DataKind kind) {
    if (!staysInside(relative)) return Result<std::string>::failure("outside the data folder");
    const std::string path = (dataDir.empty() ? std::string(".") : dataDir) + "/" + std::string(relative);
    return readOpened(path, dataFileLimit(kind), kindWord(kind), nullptr);
}

Result<std::string> readRegularFile(const std::string& path, std::size_t limit, const std::string& kind,
                                    FileReadError* why) {
    return readOpened(path, limit, kind, why);
}

}  // namespace tb
