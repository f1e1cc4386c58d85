// Writing the preference file so that a crash or a failed step at any point
// leaves a good copy on disk: the old file, or the new one, never a mix.
#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

namespace tb {

bool PrefsStore::save() {
    if (saving_ == Saving::Off) return false;
    if (!dirty_) return true;
    const std::string bytes = serialize();
    // The load refuses a file past the bound as no store of ours; written, it
    // would cost every key at the next start. The last good file stays.
    if (bytes.size() > kMaxStoreBytes) {
        reportFailure(
            fmt::format("prefs: {} is not saved: the store has grown past the {} KiB a save may hold, "
                        "which the next start would refuse; the last good file is kept",
                        path_, kMaxStoreBytes / 1024));
        ++failedSaves_;
        return false;
    }
    if (!writeAndSwap(bytes)) {
        ++failedSaves_;
        return false;
    }
    ++goodSaves_;
    reportRepeats();
    lastFailure_.clear();
    folderBlocked_ = false;
    dirty_ = false;
    return true;
}

// A disk that stays full fails every save the same way: the first says so,
// the rest are counted and the count said once, when it stops or at the end.
void PrefsStore::reportFailure(const std::string& line) {
    if (line == lastFailure_ || folderBlocked_) {
        ++repeats_;
        return;
    }
    reportRepeats();
    lastFailure_ = line;
    log_.write(LogLevel::Error, line);
}

void PrefsStore::reportRepeats() {
    if (repeats_ == 0) return;
    log_.errorf("prefs: {} more {} of {} failed the same way", repeats_, repeats_ == 1 ? "save" : "saves", path_);
    repeats_ = 0;
}

// Only a file known to be good may replace the backup; otherwise the backup
// we have (perhaps the only good copy) stays.
bool PrefsStore::mainFileIsGood() {
    if (!mainGood_) mainGood_ = readFile(path_).state == FileState::Good;
    return *mainGood_;
}

bool PrefsStore::writeAndSwap(const std::string& bytes) {
    auto fail = [&](std::string_view step, const std::string& target, std::error_code ec) {
        reportFailure(fmt::format("prefs: saving {} failed {} {}: {}; kept in memory, the next save tries again", path_,
                                  step, target, ec.message()));
        // Best effort: a half-written temp file only takes space on a full disk.
        for (const std::string* leftover : {&tempPath_, &backupTempPath_}) {
            if (ops_->exists(*leftover)) ops_->remove(*leftover);
        }
        return false;
    };
    if (!ops_->exists(folder_)) {
        if (auto ec = ops_->makeFolders(folder_, madeFolders_)) return fail("creating the folder", folder_, ec);
    }
    // A folder this run made (a fresh install) lasts a power cut only once
    // the folder holding it is synced.
    for (const std::string& made : madeFolders_) {
        const std::string parent = parentFolderOf(made);
        if (auto ec = ops_->syncFolder(parent)) return fail("syncing the folder", parent, ec);
    }
    madeFolders_.clear();
    if (ops_->exists(tempPath_)) ops_->remove(tempPath_);  // left by a killed save of this pid
    if (auto ec = ops_->writeFile(tempPath_, bytes)) return fail("writing", tempPath_, ec);
    if (auto ec = ops_->syncFile(tempPath_)) return fail("syncing", tempPath_, ec);
    if (mainFileIsGood()) {
        // A hard link, so the file never stops existing under its own name
        // while the backup is replaced.
        if (ops_->exists(backupTempPath_)) ops_->remove(backupTempPath_);  // left by a crashed save
        if (auto ec = ops_->cloneFile(path_, backupTempPath_)) return fail("linking the backup", backupTempPath_, ec);
        if (auto ec = ops_->rename(backupTempPath_, backupPath_)) return fail("replacing the backup", backupPath_, ec);
    }
    if (auto ec = ops_->rename(tempPath_, path_)) return fail("renaming the temp file over", path_, ec);
    mainGood_ = true;
    if (auto ec = ops_->syncFolder(folder_)) return fail("syncing the folder", folder_, ec);
    return true;
}

}  // namespace tb
