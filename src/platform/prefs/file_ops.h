#pragma once
// The few file-system calls the preference store makes, behind an interface so
// tests can fail or "crash" any single step of a save and check what survives.
#include <string>
#include <string_view>
#include <system_error>

namespace tb {

class FileOps {
public:
    virtual ~FileOps() = default;

    // The whole file into `out`. A missing file reports no_such_file_or_directory.
    virtual std::error_code readFile(const std::string& path, std::string& out) = 0;
    virtual bool exists(const std::string& path) = 0;

    // Creates the folder and any missing parents; an existing folder is fine.
    virtual std::error_code makeFolders(const std::string& dir) = 0;
    // Creates or truncates `path` and writes all of `bytes` (not yet durable).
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
