/*
 * Keeps the preferences in a map sorted by key, answers typed reads from it and renders it as file
 * text. The setters mark the store dirty only when a value or its kind changes, which is what lets
 * save() skip needless writes. serialize() puts the entries first and the keyless lines after
 * them, and adds the header last because it depends on the finished body. placeFiles() derives the
 * sibling names from one path, so the renames of a save stay within one folder.
 */
#include "platform/prefs/prefs_store.h"

#include "platform/prefs/posix_file_ops.h"
#include "platform/prefs/prefs_file_format.h"

#include <chrono>

#include <unistd.h>

namespace tb {
namespace {

// Loading accepts exactly the std::int32_t range, so a value from a wider int could be saved and
// then come back as OutOfRange.
static_assert(sizeof(int) == 4, "the store's ints are 32-bit on every target");

// "prefs" gives ".", "/prefs" gives "/" and "/a/b/prefs" gives "/a/b".
std::string folderOf(const std::string& file) {
    std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

std::int64_t systemUtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// ops_ reads ownedOps_, so ownedOps_ must stay declared before it in the class. Nothing is read
// from disk here, and the paths are provisional: load() places them again once links are followed.
PrefsStore::PrefsStore(const std::string& filePath, Log& log, FileOps* ops)
    : givenPath_(filePath),
      log_(log),
      ownedOps_(ops ? nullptr : std::make_unique<PosixFileOps>()),
      ops_(ops ? ops : ownedOps_.get()),
      clock_(systemUtcSeconds) {
    placeFiles(filePath);
}

PrefsStore::~PrefsStore() { reportRepeats(); }

// The pid keeps two processes that both failed to take the lock (a file
// system without locks) off each other's temp files.
void PrefsStore::placeFiles(const std::string& file) {
    const std::string pid = std::to_string(static_cast<long>(::getpid()));
    path_ = file;
    backupPath_ = file + ".bak";
    tempPath_ = file + ".tmp-" + pid;
    backupTempPath_ = file + ".bak.tmp-" + pid;
    lockPath_ = file + ".lock";
    folder_ = folderOf(file);
}

int PrefsStore::getInt(std::string_view key, int def) const {
    const Entry* entry = lookup(key);
    if (!entry || entry->kind != Entry::Kind::Int) return def;
    return entry->number;
}

// Scripts read the same key frame after frame (a countdown its end flag), so
// the entry found last is asked first. Entries are only ever removed all at
// once, by load(), which forgets it.
const PrefsStore::Entry* PrefsStore::lookup(std::string_view key) const {
    if (lastFound_ && lastFound_->first == key) return &lastFound_->second;
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // The pointer survives later setInt() and setString() calls, because std::map does not move
    // its nodes on insertion and the setters change entries in place. A miss is not remembered.
    lastFound_ = &*it;
    return &it->second;
}

void PrefsStore::setInt(std::string_view key, int value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{Entry::Kind::Int, value, {}, 0});
        dirty_ = true;
        return;
    }
    Entry& entry = it->second;
    if (entry.kind == Entry::Kind::Int && entry.number == value) return;
    // This may replace a text or a kept line, whose raw value is then gone. A leftover valueAt
    // does no harm, as it is read for Kept entries only.
    entry.kind = Entry::Kind::Int;
    entry.number = value;
    entry.text.clear();  // keeps its buffer: no allocation on the next change back
    dirty_ = true;
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.kind != Entry::Kind::Text) return std::string(def);
    return it->second.text;
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{Entry::Kind::Text, 0, std::string(value), 0});
        dirty_ = true;
        return;
    }
    Entry& entry = it->second;
    if (entry.kind == Entry::Kind::Text && entry.text == value) return;
    entry.kind = Entry::Kind::Text;
    entry.number = 0;
    entry.text.assign(value);
    dirty_ = true;
}

// True for kept entries as well, although getInt() and getString() both return their default for
// those.
bool PrefsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<std::string> PrefsStore::describe(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    const Entry& entry = it->second;
    switch (entry.kind) {
        case Entry::Kind::Int: return std::to_string(entry.number);
        case Entry::Kind::Text: return entry.text;
        // For the kept line "a = real 2", valueAt is 4, so this gives "real 2".
        case Entry::Kind::Kept: return entry.text.substr(entry.valueAt);
    }
    return std::nullopt;
}

std::string PrefsStore::serialize() const {
    std::string body;
    body.reserve(48 * (entries_.size() + keylessLines_.size()));
    for (const auto& [key, entry] : entries_) {
        switch (entry.kind) {
            case Entry::Kind::Int: appendIntLine(body, key, entry.number); break;
            case Entry::Kind::Text: appendTextLine(body, key, entry.text); break;
            case Entry::Kind::Kept:
                body += entry.text;
                body += '\n';
                break;
        }
    }
    for (const std::string& line : keylessLines_) {
        body += line;
        body += '\n';
    }
    return prefsHeaderFor(body) + body;
}

}  // namespace tb
