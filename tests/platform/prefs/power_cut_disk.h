#pragma once
// A disk in memory that loses power: what was written but not yet synced is
// dropped or torn, and a folder's new names (renames, links, new files, new
// folders) that were not yet synced may each be there or not; a folder that
// is not there takes what is in it along. The store runs on it as on a
// real disk; a power cut at any change gives the disks a fresh start could see.
#include "platform/prefs/file_ops.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tb::prefs_test {

class PowerCutDisk final : public FileOps {
public:
    // What a lost write leaves: the last synced bytes, or the first half of
    // what was written.
    enum class LostWrite { Dropped, Torn };

    // The power goes out instead of change `n` (0-based, from now): it and
    // every change after it do not happen.
    void cutPowerAt(int n);
    bool powerWasCut() const { return dead_; }
    int changesMade() const { return changes_; }

    // The names (files and folders) whose entry their folder had not yet made durable.
    std::vector<std::string> unsettledNames() const;
    // The disk after the cut: each unsettled name whose bit is set in
    // `keptNew` (by its place in unsettledNames()) shows its newest entry,
    // the others their last synced one.
    PowerCutDisk afterPowerCut(unsigned keptNew, LostWrite lost) const;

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

private:
    struct File {
        std::string bytes;
        std::string synced;  // what survives a cut
    };
    bool mayChange();  // false once the power is out

    std::map<int, File> files_;             // by inode
    std::map<std::string, int> names_;      // as the running program sees them
    std::map<std::string, int> durable_;    // as the disk holds them
    std::set<std::string> folders_;         // as the running program sees them ("/" is always there)
    std::set<std::string> durableFolders_;  // as the disk holds them
    int nextInode_ = 1;
    int changes_ = 0;
    int cutAt_ = -1;
    bool dead_ = false;
};

}  // namespace tb::prefs_test
