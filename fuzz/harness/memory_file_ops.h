#pragma once
// The store's file operations on a map in memory: a fuzz run must not touch
// the disk, and a fresh map per input keeps every run independent.
#include "platform/prefs/file_ops.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tb::fuzz {

class MemoryFileOps : public FileOps {
public:
    std::error_code readFile(const std::string& path, std::string& out, FileId& id) override;
    bool exists(const std::string& path) override;
    std::error_code idOf(const std::string& path, FileId& id) override;
    std::error_code makeFolders(const std::string& dir, std::vector<std::string>& made) override;
    std::error_code writeFile(const std::string& path, std::string_view bytes) override;
    std::error_code syncFile(const std::string& path) override;
    std::error_code cloneFile(const std::string& from, const std::string& to) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code remove(const std::string& path) override;
    std::error_code syncFolder(const std::string& dir) override;

    void put(const std::string& path, std::string_view bytes) { writeFile(path, bytes); }
    std::optional<std::string> get(const std::string& path) const;
    const std::map<std::string, std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, std::uint64_t> ids_;  // a new one for each file written
    std::uint64_t nextId_ = 1;
    std::set<std::string> folders_;
};

}  // namespace tb::fuzz
