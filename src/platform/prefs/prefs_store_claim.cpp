// Claiming the save at load: following a link, making the folder, taking the
// lock that keeps a second copy of the game from writing, and clearing the
// temp files a killed save left behind.
#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

namespace tb {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

std::string parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

void PrefsStore::stopSaving(const std::string& line, Refusal why) {
    saving_ = Saving::Off;
    refusal_ = why;
    log_.write(LogLevel::Error, line);
}

// False when nothing can be read where the save is named; the line is said.
bool PrefsStore::prepareFolder() {
    std::string resolved;
    if (auto ec = ops_->followLinks(givenPath_, resolved)) {
        stopSaving(fmt::format("prefs: {} is a link that leads nowhere ({}); this run does not save", givenPath_,
                               ec.message()),
                   Refusal::DanglingLink);
        return false;
    }
    placeFiles(resolved);
    // The folder is made now, not at the first save, so that the lock has a place.
    FileId ignored;
    std::error_code ec = ops_->idOf(folder_, ignored);
    if (ec == StoreFileError::NotRegular) return true;  // a folder
    if (ec)
        ec = ops_->makeFolders(folder_, madeFolders_);
    else
        ec = std::make_error_code(std::errc::not_a_directory);  // a plain file where the folder should be
    if (ec != std::errc::not_a_directory) return true;          // a read-only place: each save says why it failed
    // Name the part of the path that is a file, not the four files that cannot
    // exist under it. Saves still try (the file may be moved away) but say nothing more.
    std::string blocker = folder_;
    while (!blocker.empty() && !ops_->exists(blocker)) blocker = parentOf(blocker);
    log_.errorf(
        "prefs: the save cannot be kept in the folder {}: {} is a file, not a folder; nothing is saved "
        "while it is there",
        folder_, blocker.empty() ? folder_ : blocker);
    folderBlocked_ = true;
    return false;
}

void PrefsStore::claim() {
    std::error_code ec = ops_->lock(lockPath_, lock_);
    if (ec == std::errc::resource_unavailable_try_again) {
        heldByAnotherCopy_ = true;
        stopSaving(fmt::format("prefs: another copy of the game is using {}; this one runs without saving", path_),
                   Refusal::AnotherCopy);
        return;
    }
    if (!ec) {
        removeStaleTemps();
        return;
    }
    // In a folder we may not write to every save fails and says why itself.
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system) return;
    // Elsewhere (a file system without locks, a link or a device where the
    // lock belongs) the saves go on, and every copy says that another one
    // would go unnoticed: none of them overwrites another's progress silently.
    log_.errorf(
        "prefs: no lock can be taken on {} ({}); a second copy of the game on this save would not be noticed, "
        "and the last one to save would win",
        lockPath_, ec.message());
}

// Only a copy holding the lock may do this: every temp file is then a dead one's.
void PrefsStore::removeStaleTemps() {
    const std::string file = path_.substr(path_.rfind('/') + 1);  // npos + 1 is the start
    for (const std::string& name : ops_->namesIn(folder_)) {
        if (startsWith(name, file + ".tmp") || startsWith(name, file + ".bak.tmp")) {
            ops_->remove(folder_ + "/" + name);
        }
    }
}

}  // namespace tb
