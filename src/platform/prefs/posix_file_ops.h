/*
 * Declares the disk-backed version of the store's file interface. The class has no data members,
 * so a call depends on its arguments and the disk, and system call failures come back as error
 * codes made from errno. What outlives a call is the descriptor inside the FileLock from lock(),
 * which the caller must keep alive.
 */
#pragma once
// FileOps on the real file system through open/write/fsync/rename.
#include "platform/prefs/file_ops.h"

namespace tb {

class PosixFileOps final : public FileOps {
public:
    std::error_code readFile(const std::string& path, std::string& out, FileId& id) override;
    // Looks at the name itself, so a link to nothing still counts as existing.
    bool exists(const std::string& path) override;
    std::error_code idOf(const std::string& path, FileId& id) override;
    std::error_code followLinks(const std::string& path, std::string& resolved) override;
    std::error_code lock(const std::string& path, std::unique_ptr<FileLock>& held) override;
    std::vector<std::string> namesIn(const std::string& dir) override;
    std::error_code makeFolders(const std::string& dir, std::vector<std::string>& made) override;
    std::error_code writeFile(const std::string& path, std::string_view bytes) override;
    std::error_code syncFile(const std::string& path) override;
    std::error_code cloneFile(const std::string& from, const std::string& to) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code remove(const std::string& path) override;
    std::error_code syncFolder(const std::string& dir) override;
};

}  // namespace tb
