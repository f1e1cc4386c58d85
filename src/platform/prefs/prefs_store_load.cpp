// Reading the preference file at start-up, and recovering from a damaged one.
#include "platform/prefs/prefs_file_format.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_text.h"

#include <ctime>

namespace tb {
namespace {

// Fixed-width fields, largest unit first, make the names sort by time: 86400 seconds becomes
// 19700102T000000Z. tm_year counts from 1900 and tm_mon from 0, hence the two additions.
std::string utcStamp(std::int64_t seconds) {
    auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                       utc.tm_min, utc.tm_sec);
}

std::string printableKey(std::string_view key) {
    std::string out;
    appendKey(out, key);
    return out;
}

}  // namespace

// Turns the outcome of one read into a state that load() and loadBackup() branch on. Each problem
// text is worded to follow the file's path directly in a log line.
PrefsStore::ReadResult PrefsStore::readFile(const std::string& file) {
    ReadResult result;
    std::error_code ec = ops_->readFile(file, result.bytes, result.id);
    // The state is still its default, Missing, and the problem stays empty.
    if (ec == std::errc::no_such_file_or_directory) return result;
    if (ec == StoreFileError::NotRegular) {
        result.state = FileState::NotRegular;
        result.problem = "is not a regular file";
        return result;
    }
    if (ec == StoreFileError::TooLarge) {
        result.state = FileState::NoHeader;  // damaged: a store never grows this large
        result.problem = "is " + ec.message();
        // The read may have stopped after gathering up to about a megabyte; none of it is used.
        result.bytes.clear();
        return result;
    }
    if (ec) {
        result.state = FileState::Unreadable;
        // The failed read may not have filled in the id. If this lookup fails too, moveAside()
        // finds no match and leaves the file where it is.
        ops_->idOf(file, result.id);  // what may be moved aside, if anything
        result.problem = fmt::format("cannot be read ({})", ec.message());
        return result;
    }
    std::string_view body;
    switch (checkPrefsFile(result.bytes, body)) {
        case PrefsFileCheck::Good:
            result.state = FileState::Good;
            // An offset stays valid when the result is returned, while a view into bytes might
            // not. A 41-byte header before a 52-byte body gives 93 - 52 = 41.
            result.bodyAt = result.bytes.size() - body.size();
            break;
        case PrefsFileCheck::NoHeader:
            result.state = FileState::NoHeader;
            result.problem = "has no header this build can read";
            break;
        case PrefsFileCheck::BadChecksum:
            result.state = FileState::BadChecksum;
            result.problem = "fails its checksum (torn or damaged)";
            break;
    }
    return result;
}

void PrefsStore::load() {
    // This points into entries_, so it must be dropped before the map is cleared.
    lastFound_ = nullptr;
    entries_.clear();
    keylessLines_.clear();
    // Stays true on every way out except a good main file, so whatever else was loaded still
    // counts as unsaved.
    dirty_ = true;
    saving_ = Saving::On;
    heldByAnotherCopy_ = false;
    folderBlocked_ = false;
    // A reload has to give up its own lock first: flock treats a second descriptor as a rival even
    // within one process, and claim() would report another copy of the game.
    lock_.reset();
    if (!prepareFolder()) return;
    FileId ignored;
    // Not even a lock file is made beside a device: "--prefs /dev/null" must leave /dev alone.
    if (ops_->idOf(path_, ignored) == StoreFileError::NotRegular) return loadBesideOddFile();
    // Comes before the read, so that a copy which gets the lock reads after the previous holder
    // has let go. Failing to get it does not end the load; the file is still read and shown.
    claim();
    ReadResult main = readFile(path_);
    mainGood_ = main.state == FileState::Good;
    if (main.state == FileState::Good) {
        adopt(path_, std::string_view(main.bytes).substr(main.bodyAt));
        dirty_ = false;
        return;
    }
    if (main.state == FileState::NotRegular) return loadBesideOddFile();  // swapped in since the look
    loadBackup(main);
}

// Often meant: "--prefs /dev/null" for a run that keeps nothing. A good
// backup beside it is still shown, so a folder put there by mistake hides no progress.
void PrefsStore::loadBesideOddFile() {
    saving_ = Saving::Off;
    // May have been taken already when load() finds the odd file only on reading it. A run that
    // does not write has no need to keep others out.
    lock_.reset();
    std::string line =
        fmt::format("prefs: {} is not a regular file; it is left alone and this run does not save", path_);
    // A backup that is not good is left in place here, unlike in loadBackup(), which moves a
    // damaged one aside.
    ReadResult backup = readFile(backupPath_);
    if (backup.state != FileState::Good) return log_.write(LogLevel::Info, line);
    log_.write(LogLevel::Info, fmt::format("{}; loaded the backup {}", line, backupPath_));
    adopt(backupPath_, std::string_view(backup.bytes).substr(backup.bodyAt));
}

// Whatever is loaded now, the disk has no good main file: the next save writes one.
void PrefsStore::loadBackup(const ReadResult& main) {
    // The findings on both files are gathered into this one line, so a recovery is logged once and
    // not in pieces.
    std::string line = "prefs: " + path_;
    if (main.state == FileState::Missing) {
        line += " is missing";
    } else {
        // The rename happens inside this call, before the backup is even looked at, and the
        // returned phrase says how it went.
        line += fmt::format(" {}; {}", main.problem, moveAside(path_, main.id));
    }
    ReadResult backup = readFile(backupPath_);
    if (main.state == FileState::Missing && backup.state == FileState::Missing) return;  // a fresh install
    switch (backup.state) {
        case FileState::Good: line += fmt::format("; loaded the backup {}", backupPath_); break;
        case FileState::Missing: line += fmt::format("; there is no backup {}, starting empty", backupPath_); break;
        case FileState::NotRegular:
            line += fmt::format("; the backup {} is not a regular file, left alone; starting empty", backupPath_);
            break;
        // Unreadable, NoHeader and BadChecksum end up here; each of them has set a problem text.
        default:
            line += fmt::format("; the backup {} {}; {}; starting empty", backupPath_, backup.problem,
                                moveAside(backupPath_, backup.id));
    }
    // Nothing was found damaged in this pairing and the progress comes from the backup, so it is
    // logged as information. Every other pairing that gets this far is an error.
    bool onlyTheCrashWindow = main.state == FileState::Missing && backup.state == FileState::Good;
    log_.write(onlyTheCrashWindow ? LogLevel::Info : LogLevel::Error, line);
    if (backup.state == FileState::Good) adopt(backupPath_, std::string_view(backup.bytes).substr(backup.bodyAt));
}

// Keeps the damaged bytes for a bug report instead of overwriting them. Only
// the very file that was judged is moved: if another writer has put a new
// one under the name since, that one is not ours to judge.
std::string PrefsStore::moveAside(const std::string& file, const FileId& id) {
    // A name that has vanished skips the identity check; the rename below then fails and its error
    // is reported.
    if (ops_->exists(file)) {
        FileId now;
        if (ops_->idOf(file, now) || now != id) return "it was replaced meanwhile, so it is left as it is";
    }
    const std::string base = file + ".corrupt-" + utcStamp(clock_());
    std::string target = base;
    // A rename replaces an existing target, so a free name is looked for first. A second damaged
    // file in the same second gets the ending -2, the next -3, and after -999 the search gives up.
    for (int suffix = 2; ops_->exists(target); ++suffix) {
        if (suffix > 999) return "could not be moved aside (every name is taken)";
        target = fmt::format("{}-{}", base, suffix);
    }
    if (auto ec = ops_->rename(file, target)) {
        return fmt::format("could not be moved aside as {} ({})", target, ec.message());
    }
    return "moved aside as " + target;
}

// Splits the body at newlines. An empty body adds nothing, and a last line without a newline is
// still taken.
void PrefsStore::adopt(const std::string& file, std::string_view body) {
    int lineNumber = 1;  // the header
    PrefsLine parsed;
    for (std::size_t start = 0; start < body.size();) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        adoptLine(file, ++lineNumber, body.substr(start, end - start), parsed);
        start = end + 1;
    }
}

// Files one line under entries_ or keylessLines_. A line that cannot be understood is stored as
// raw text instead of being dropped.
void PrefsStore::adoptLine(const std::string& file, int lineNumber, std::string_view line, PrefsLine& parsed) {
    parsePrefsLine(line, parsed);
    if (parsed.shape == PrefsLine::Shape::Blank) return;
    if (parsed.shape == PrefsLine::Shape::NoKey) {
        log_.infof("prefs: {}:{}: line not understood; kept as it is", file, lineNumber);
        keylessLines_.emplace_back(line);
        return;
    }
    Entry entry;
    switch (parsed.shape) {
        case PrefsLine::Shape::Int: entry = Entry{Entry::Kind::Int, parsed.number, {}, 0}; break;
        // The text is copied, not moved, so that parsed keeps its buffer for the next line.
        case PrefsLine::Shape::Text: entry = Entry{Entry::Kind::Text, 0, parsed.text, 0}; break;
        // OutOfRange and UnknownValue come here. An int of 3000000000 does not fit in 32 bits, so
        // the whole line is stored with the place where its value starts.
        default: entry = Entry{Entry::Kind::Kept, 0, std::string(line), parsed.valueAt};
    }
    if (parsed.shape == PrefsLine::Shape::OutOfRange) {
        log_.errorf("prefs: {}:{}: {} holds a number outside the 32-bit range; kept as it is", file, lineNumber,
                    printableKey(parsed.key));
    } else if (parsed.shape == PrefsLine::Shape::UnknownValue) {
        log_.infof("prefs: {}:{}: {} holds a kind of value this build does not know; kept as it is", file, lineNumber,
                   printableKey(parsed.key));
    }
    // Does not overwrite an existing key, which is how a repeat is noticed. The assignment below
    // then replaces the whole entry, kind included: 1 followed by 2 for the same key leaves 2.
    auto [it, inserted] = entries_.try_emplace(parsed.key);
    if (!inserted) {
        log_.errorf("prefs: {}:{}: {} appears again; this later line wins", file, lineNumber, printableKey(parsed.key));
    }
    it->second = std::move(entry);
}

}  // namespace tb
