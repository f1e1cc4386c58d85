#pragma once
// What the preference tests share: a temp folder, a log that remembers its
// lines with their level, and whole store contents to compare in one go.
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tb::prefs_test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> names() const;  // sorted

private:
    std::string path_;
};

std::optional<std::string> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// A file with a correct header around `body`, as if a save had written it.
void writePrefsFile(const std::string& path, const std::string& body);

struct LoggedLine {
    LogLevel level;
    std::string text;
};

class LogLines {
public:
    explicit LogLines(Log& log);
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> errors() const { return withLevel(LogLevel::Error); }
    std::vector<std::string> infos() const { return withLevel(LogLevel::Info); }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> withLevel(LogLevel level) const;
    Log& log_;
    int sinkId_;
    std::vector<LoggedLine> lines_;
};

using PrefsValue = std::variant<int, std::string>;
using PrefsContents = std::map<std::string, PrefsValue>;

void fill(PrefsStore& store, const PrefsContents& contents);
// The keys of `shape` that the store holds, read as the type `shape` gives them.
PrefsContents readBack(const PrefsStore& store, const PrefsContents& shape);
// What a fresh start of the game would see at `path`.
PrefsContents loadFresh(const std::string& path, const PrefsContents& shape);

}  // namespace tb::prefs_test
