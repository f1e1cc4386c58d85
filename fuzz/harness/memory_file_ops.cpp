/*
 * Stands in for a disk with two maps keyed by path, one of bytes and one of ids. A write takes a
 * fresh id from a counter, a clone shares its source's id and a rename carries it along, so a
 * matching id marks the same written file under two paths. Reading, cloning, renaming or removing
 * a path with no entry gives an error code.
 */
#include "harness/memory_file_ops.h"

namespace tb::fuzz {
namespace {

std::error_code missing() { return std::make_error_code(std::errc::no_such_file_or_directory); }

}  // namespace

std::error_code MemoryFileOps::readFile(const std::string& path, std::string& out, FileId& id) {
    auto it = files_.find(path);
    if (it == files_.end()) return missing();
    // Tested before the copy, so an oversized file leaves both out and id as they were.
    if (it->second.size() > kMaxStoreBytes) return StoreFileError::TooLarge;
    out = it->second;
    return idOf(path, id);
}

std::error_code MemoryFileOps::idOf(const std::string& path, FileId& id) {
    auto it = ids_.find(path);
    if (it == ids_.end()) return missing();
    id = FileId{0, it->second};
    return {};
}

bool MemoryFileOps::exists(const std::string& path) { return files_.count(path) || folders_.count(path); }

std::error_code MemoryFileOps::makeFolders(const std::string& dir, std::vector<std::string>& made) {
    // Only a folder not seen before is reported in made; its parents are not added.
    if (folders_.insert(dir).second) made.push_back(dir);
    return {};
}

std::error_code MemoryFileOps::writeFile(const std::string& path, std::string_view bytes) {
    files_[path] = std::string(bytes);
    // Overwriting counts too: writing one path twice on a fresh map gives id 1, then 2.
    ids_[path] = nextId_++;
    return {};
}

std::error_code MemoryFileOps::syncFile(const std::string& path) {
    return files_.count(path) ? std::error_code{} : missing();
}

std::error_code MemoryFileOps::cloneFile(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end()) return missing();
    // A clone refuses a taken target, where rename replaces it.
    if (files_.count(to)) return std::make_error_code(std::errc::file_exists);
    files_[to] = it->second;
    ids_[to] = ids_[from];
    return {};
}

std::error_code MemoryFileOps::rename(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end()) return missing();
    std::string bytes = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(bytes);
    ids_[to] = ids_[from];
    ids_.erase(from);
    return {};
}

std::error_code MemoryFileOps::remove(const std::string& path) {
    ids_.erase(path);
    return files_.erase(path) ? std::error_code{} : missing();
}

std::error_code MemoryFileOps::syncFolder(const std::string& dir) { return {}; }

std::optional<std::string> MemoryFileOps::get(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tb::fuzz
