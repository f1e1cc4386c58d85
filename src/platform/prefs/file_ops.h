#pragma once
// The few file-system calls the preference store makes, behind an interface so
// tests can fail or "crash" any single step of a save and check what survives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tb {

// The store is a few kilobytes; anything this large is not one of ours, and
// reading it whole would only cost memory.
inline constexpr std::size_t kMaxStoreBytes = 1024 * 1024;

// Why a file the store looked at is not one it may read or replace.
enum class StoreFileError { NotRegular = 1, TooLarge };
const std::error_category& storeFileCategory();
inline std::error_code make_error_code(StoreFileError e) { return {static_cast<int>(e), storeFileCategory()}; }

// Which file a name led to, so a later step can tell whether the name still
// leads there or another writer has put a different file in its place.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
    bool operator!=(const FileId& o) const { return !(*this == o); }
};

// Held for as long as it lives.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// The folder holding `path` ("/" for a top folder, "." for a bare name).
std::string parentFolderOf(const std::string& path);

class FileOps {
public:
    virtual ~FileOps() = default;

    // The whole file into `out` and its identity into `id`. A missing file
    // reports no_such_file_or_directory; anything but a regular file reports
    // NotRegular and one above kMaxStoreBytes TooLarge, both unread. Never
    // waits (a FIFO with no writer is refused, not opened for a read).
    virtual std::error_code readFile(const std::string& path, std::string& out, FileId& id) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The identity of the regular file at `path` (links not followed); an
    // error when there is none or it is something else.
    virtual std::error_code idOf(const std::string& path, FileId& id) = 0;
    // `path` with its symbolic links followed (itself when it is none). A
    // link to nothing is an error.
    virtual std::error_code followLinks(const std::string& path, std::string& resolved) {
        resolved = path;
        return {};
    }
    // An exclusive advisory lock on `path` (created when missing), without
    // waiting: another holder reports resource_unavailable_try_again.
    virtual std::error_code lock(const std::string& path, std::unique_ptr<FileLock>& held) {
        (void)path;
        held = std::make_unique<FileLock>();
        return {};
    }
    // The names (not paths) in `dir`; nothing when it cannot be listed.
    virtual std::vector<std::string> namesIn(const std::string& dir) {
        (void)dir;
        return {};
    }

    // Creates the folder and any missing parents; an existing folder is fine.
    // Each folder made is added to `made`, outermost first: its entry in its
    // parent is durable only once that parent is synced.
    virtual std::error_code makeFolders(const std::string& dir, std::vector<std::string>& made) = 0;
    // Creates `path`, which must not exist, and writes all of `bytes` (not yet durable).
    virtual std::error_code writeFile(const std::string& path, std::string_view bytes) = 0;
    // Flushes the file's contents to the disk.
    virtual std::error_code syncFile(const std::string& path) = 0;
    // Makes `to` (which must not exist) hold the same bytes as `from`, durably:
    // a hard link where the file system has them, else a synced copy.
    virtual std::error_code cloneFile(const std::string& from, const std::string& to) = 0;
    // Atomically replaces `to` with `from`.
    virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    // Makes the folder's entries (renames, new names) durable.
    virtual std::error_code syncFolder(const std::string& dir) = 0;
};

}  // namespace tb

namespace std {
template <>
struct is_error_code_enum<tb::StoreFileError> : true_type {};
}  // namespace std
