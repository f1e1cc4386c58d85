#pragma once
// The player's preferences and progress: 32-bit ints and texts by key, kept in
// memory and written to disk only when save() is called, so a script that sets
// a key every frame costs no disk traffic.
//
// A save never leaves the disk without a good copy: the new contents go to
// <file>.tmp-<pid> and are synced, the current file is hard-linked as
// <file>.bak, then the temp file is renamed over the file and the folder
// synced. A load that finds the file damaged moves it aside as
// <file>.corrupt-<UTC time> and falls back on the backup.
//
// The load also takes an advisory lock on <file>.lock for the store's life:
// a second copy of the game on the same save reads it but never writes it.
// A save path that is not a regular file (/dev/null, a FIFO) is left alone
// and nothing is saved. A symbolic link is followed: the files live beside
// its target and the link stays a link.
//
// Main thread only.
#include "platform/device/log.h"
#include "platform/prefs/file_ops.h"
#include "platform/prefs/prefs_path.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct PrefsLine;

class PrefsStore {
public:
    using UtcClock = std::function<std::int64_t()>;  // seconds since 1970-01-01 UTC

    // `ops` is borrowed and must outlive the store; nullptr uses the real file system.
    PrefsStore(const std::string& filePath, Log& log, FileOps* ops = nullptr);
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    // Replaces what is in memory with the file, or with the backup when the
    // file is missing or damaged. A fresh install (neither exists) is empty.
    void load();

    int getInt(std::string_view key, int def = 0) const;  // def when absent or not an int
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view def = "") const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    // Writes when something changed since the last good save, or when nothing
    // good has been written or read yet. On failure: one error line, the data
    // stays in memory and dirty, and the next save tries again.
    bool save();
    bool dirty() const { return dirty_; }
    // False after a load that found the save must not be written: not a
    // regular file, or held by another copy of the game.
    bool saving() const { return saving_ == Saving::On; }
    // The load found another copy of the game holding the save (a window says so on screen).
    bool heldByAnotherCopy() const { return heldByAnotherCopy_; }
    // At least one save was tried and none went through (saves turned off
    // by the load are not tried).
    bool everySaveFailed() const { return failedSaves_ > 0 && goodSaves_ == 0; }
    // Why the load turned saving off, when it was not the player's choice
    // (`--prefs /dev/null` is one): this run's progress is not kept.
    enum class Refusal { None, DanglingLink, AnotherCopy };
    Refusal refusal() const { return refusal_; }

    // The entry as it stands, for debug prints: an int in decimal, a text as
    // stored, an entry this build cannot read as its raw value.
    std::optional<std::string> describe(std::string_view key) const;
    const std::string& path() const { return path_; }

    // Names the moved-aside copies of damaged files; tests pin it.
    void setClock(UtcClock clock) { clock_ = std::move(clock); }

private:
    struct Entry {
        enum class Kind : std::uint8_t { Int, Text, Kept };
        Kind kind = Kind::Int;
        int number = 0;
        std::string text;         // Text: the value; Kept: the whole line as read
        std::size_t valueAt = 0;  // Kept: where the value starts in that line
    };
    enum class FileState { Missing, Unreadable, NotRegular, NoHeader, BadChecksum, Good };
    struct ReadResult {
        FileState state = FileState::Missing;
        std::string bytes;
        std::size_t bodyAt = 0;
        FileId id;            // the file that was read, for moving that one aside
        std::string problem;  // why it is not good, for the log
    };
    enum class Saving { On, Off };
    bool heldByAnotherCopy_ = false;

    void placeFiles(const std::string& file);
    bool prepareFolder();
    void claim();
    void removeStaleTemps();
    void stopSaving(const std::string& line, Refusal why = Refusal::None);
    ReadResult readFile(const std::string& file);
    void loadBackup(const ReadResult& main);
    void loadBesideOddFile();
    void adopt(const std::string& file, std::string_view body);
    void adoptLine(const std::string& file, int lineNumber, std::string_view line, PrefsLine& parsed);
    std::string moveAside(const std::string& file, const FileId& id);
    std::string serialize() const;
    const Entry* lookup(std::string_view key) const;
    bool mainFileIsGood();
    bool writeAndSwap(const std::string& bytes);
    void reportFailure(const std::string& line);
    void reportRepeats();

    std::string givenPath_;  // as named, perhaps a link
    std::string path_;       // the file itself
    std::string backupPath_;
    std::string tempPath_;
    std::string backupTempPath_;
    std::string lockPath_;
    std::string folder_;
    Log& log_;
    std::unique_ptr<FileOps> ownedOps_;
    FileOps* ops_;
    UtcClock clock_;
    std::map<std::string, Entry, std::less<>> entries_;
    mutable const std::pair<const std::string, Entry>* lastFound_ = nullptr;  // see lookup()
    std::vector<std::string> keylessLines_;  // lines with no readable key, kept for the next save
    bool dirty_ = true;
    std::optional<bool> mainGood_;  // is the file at path_ a good one? unknown until looked at
    std::unique_ptr<FileLock> lock_;
    Saving saving_ = Saving::On;
    Refusal refusal_ = Refusal::None;
    int goodSaves_ = 0;
    int failedSaves_ = 0;
    std::string lastFailure_;  // said once; its repeats are counted
    int repeats_ = 0;
    std::vector<std::string> madeFolders_;  // made by this run, their parents not yet synced
    bool folderBlocked_ = false;            // the load has said the folder cannot exist; failures are counted quietly
};

}  // namespace tb
