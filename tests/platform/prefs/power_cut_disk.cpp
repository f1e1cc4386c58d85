/*
 * Models a disk in memory that keeps what programs see now apart from what would survive a power
 * cut. Names map to inodes and inodes to bytes; changes touch the current maps, syncFile settles a
 * file's bytes and syncFolder settles the names directly inside a folder. Each change first asks
 * mayChange(), which refuses everything from the chosen cut onwards. afterPowerCut() then builds
 * one possible disk as found after restart, picking which unsettled names made it.
 */
#include "power_cut_disk.h"

namespace tb::prefs_test {
namespace {

std::error_code missing() { return std::make_error_code(std::errc::no_such_file_or_directory); }
std::error_code dead() { return std::make_error_code(std::errc::io_error); }

bool inFolder(const std::string& name, const std::string& dir) { return parentFolderOf(name) == dir; }

}  // namespace

void PowerCutDisk::cutPowerAt(int n) {
    // Counts from now: with 5 changes done and n = 2, two more go through and the third is
    // refused. Clearing dead_ turns the power back on.
    cutAt_ = changes_ + n;
    dead_ = false;
}

bool PowerCutDisk::mayChange() {
    // Once set, dead_ holds until the next cutPowerAt(). Refused changes are not counted, while a
    // granted one counts even if it then fails, say on a missing name.
    if (!dead_ && changes_ == cutAt_) dead_ = true;
    if (dead_) return false;
    ++changes_;
    return true;
}

// Lists names whose current and durable states differ, files first and then folders, each group
// sorted. The order matters: position i here is bit i of keptNew in afterPowerCut().
std::vector<std::string> PowerCutDisk::unsettledNames() const {
    std::set<std::string> all;
    for (const auto& [name, inode] : names_) all.insert(name);
    for (const auto& [name, inode] : durable_) all.insert(name);
    std::vector<std::string> out;
    for (const std::string& name : all) {
        auto now = names_.find(name);
        auto held = durable_.find(name);
        // 0 stands for "no such name", so a created, removed or repointed name shows up as a
        // difference.
        const int a = now == names_.end() ? 0 : now->second;
        const int b = held == durable_.end() ? 0 : held->second;
        if (a != b) out.push_back(name);
    }
    std::set<std::string> folders = folders_;
    folders.insert(durableFolders_.begin(), durableFolders_.end());
    for (const std::string& folder : folders)
        if (folders_.count(folder) != durableFolders_.count(folder)) out.push_back(folder);
    return out;
}

// Starts from the durable state and applies the current state of each unsettled name whose bit is
// set. Say a = 1 and a.tmp = 2 are durable and a.tmp was renamed to a: mask 1 leaves both names on
// inode 2, mask 2 leaves only a on inode 1.
PowerCutDisk PowerCutDisk::afterPowerCut(unsigned keptNew, LostWrite lost) const {
    PowerCutDisk after;
    after.folders_ = durableFolders_;
    after.nextInode_ = nextInode_;
    after.names_ = durable_;
    const std::vector<std::string> unsettled = unsettledNames();
    for (std::size_t i = 0; i < unsettled.size(); ++i) {
        if (!(keptNew & (1u << i))) continue;
        const std::string& name = unsettled[i];
        if (folders_.count(name) || durableFolders_.count(name)) {
            if (folders_.count(name))
                after.folders_.insert(name);
            else
                after.folders_.erase(name);
            continue;
        }
        auto now = names_.find(name);
        if (now == names_.end()) {
            after.names_.erase(name);
        } else {
            after.names_[name] = now->second;
        }
    }
    // What sits in a folder the disk lost is lost with it.
    const auto reachable = [&after](const std::string& name) {
        // Walks up every ancestor, since a kept name is of no use if a folder anywhere above it
        // was lost.
        for (std::string dir = parentFolderOf(name); dir != "/" && dir != "."; dir = parentFolderOf(dir))
            if (!after.folders_.count(dir)) return false;
        return true;
    };
    for (auto it = after.folders_.begin(); it != after.folders_.end();)
        it = reachable(*it) ? std::next(it) : after.folders_.erase(it);
    for (auto it = after.names_.begin(); it != after.names_.end();)
        it = reachable(it->first) ? std::next(it) : after.names_.erase(it);
    for (const auto& [name, inode] : after.names_) {
        const File& f = files_.at(inode);
        // Settled names don't imply settled bytes: a never-synced file of 10 bytes comes back
        // empty when Dropped, otherwise with its first 5.
        std::string kept =
            f.bytes == f.synced || lost == LostWrite::Dropped ? f.synced : f.bytes.substr(0, f.bytes.size() / 2);
        after.files_[inode] = File{kept, kept};
    }
    // What is found after the restart is by definition on disk, so nothing starts out unsettled.
    after.durable_ = after.names_;
    after.durableFolders_ = after.folders_;
    return after;
}

std::error_code PowerCutDisk::readFile(const std::string& path, std::string& out, FileId& id) {
    auto it = names_.find(path);
    if (it == names_.end()) return folders_.count(path) ? make_error_code(StoreFileError::NotRegular) : missing();
    out = files_.at(it->second).bytes;
    id = FileId{1, static_cast<std::uint64_t>(it->second)};
    return {};
}

bool PowerCutDisk::exists(const std::string& path) { return path == "/" || names_.count(path) || folders_.count(path); }

std::error_code PowerCutDisk::idOf(const std::string& path, FileId& id) {
    if (folders_.count(path)) return StoreFileError::NotRegular;
    auto it = names_.find(path);
    if (it == names_.end()) return missing();
    id = FileId{1, static_cast<std::uint64_t>(it->second)};
    return {};
}

std::error_code PowerCutDisk::makeFolders(const std::string& dir, std::vector<std::string>& made) {
    if (!mayChange()) return dead();
    std::vector<std::string> missingFolders;
    // Collects deepest first, so the loop below goes backwards to create parents before children.
    // If /a exists, /a/b/c adds /a/b and then /a/b/c to `made`, all as one change.
    for (std::string d = dir; d != "/" && d != "." && !folders_.count(d); d = parentFolderOf(d))
        missingFolders.push_back(d);
    for (auto it = missingFolders.rbegin(); it != missingFolders.rend(); ++it) {
        folders_.insert(*it);
        made.push_back(*it);
    }
    return {};
}

std::error_code PowerCutDisk::writeFile(const std::string& path, std::string_view bytes) {
    if (!mayChange()) return dead();
    if (names_.count(path)) return std::make_error_code(std::errc::file_exists);
    // The synced part starts empty and the name goes only into names_, so both the file and its
    // folder need a sync to survive.
    files_[nextInode_] = File{std::string(bytes), {}};
    names_[path] = nextInode_++;
    return {};
}

std::error_code PowerCutDisk::syncFile(const std::string& path) {
    if (!mayChange()) return dead();
    auto it = names_.find(path);
    if (it == names_.end()) return missing();
    File& f = files_.at(it->second);
    f.synced = f.bytes;
    return {};
}

std::error_code PowerCutDisk::cloneFile(const std::string& from, const std::string& to) {
    if (!mayChange()) return dead();
    auto it = names_.find(from);
    if (it == names_.end()) return missing();
    if (names_.count(to)) return std::make_error_code(std::errc::file_exists);
    // Both names share one inode, so they report the same id and one syncFile covers both.
    names_[to] = it->second;
    return {};
}

std::error_code PowerCutDisk::rename(const std::string& from, const std::string& to) {
    if (!mayChange()) return dead();
    auto it = names_.find(from);
    if (it == names_.end()) return missing();
    const int inode = it->second;
    names_.erase(it);
    // Replaces an existing target. durable_ keeps the old picture until the folders involved are
    // synced.
    names_[to] = inode;
    return {};
}

std::error_code PowerCutDisk::remove(const std::string& path) {
    if (!mayChange()) return dead();
    // Drops the name only; the bytes stay in files_ because durable_ may still point to that
    // inode.
    return names_.erase(path) ? std::error_code{} : missing();
}

std::error_code PowerCutDisk::syncFolder(const std::string& dir) {
    if (!mayChange()) return dead();
    // Removals have to be settled as well as additions, or a deleted name would return after the
    // cut. Only direct children are covered; the folder's own name is settled by syncing its
    // parent.
    for (auto it = durable_.begin(); it != durable_.end();)
        it = inFolder(it->first, dir) && !names_.count(it->first) ? durable_.erase(it) : std::next(it);
    for (const auto& [name, inode] : names_)
        if (inFolder(name, dir)) durable_[name] = inode;
    for (auto it = durableFolders_.begin(); it != durableFolders_.end();)
        it = inFolder(*it, dir) && !folders_.count(*it) ? durableFolders_.erase(it) : std::next(it);
    for (const std::string& folder : folders_)
        if (inFolder(folder, dir)) durableFolders_.insert(folder);
    return {};
}

}  // namespace tb::prefs_test
