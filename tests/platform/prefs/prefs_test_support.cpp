/*
 * Gives the preference tests their files, their log capture and their comparisons of whole store
 * contents. A test puts data on disk through a store or a hand-made body; loadFresh then reads the
 * path with a new store and passes it to readBack, which returns a map to compare in one step.
 * TempFolder deletes its files and LogLines detaches its sink on destruction.
 */
#include "prefs_test_support.h"

#include "platform/prefs/prefs_file_format.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tb::prefs_test {

TempFolder::TempFolder() {
    std::string pattern = testing::TempDir() + "prefs-XXXXXX";
    // mkdtemp replaces the six X's inside the string's own buffer, so pattern holds the real
    // folder name afterwards.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::names() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

void writePrefsFile(const std::string& path, const std::string& body) { writeBytes(path, prefsHeaderFor(body) + body); }

LogLines::LogLines(Log& log) : log_(log) {
    log_.setStderr(false);
    // The sink captures this, so the destructor has to remove it. The text is copied because a
    // string_view does not own its characters.
    sinkId_ = log_.addSink([this](LogLevel level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
    });
}

LogLines::~LogLines() { log_.removeSink(sinkId_); }

std::vector<std::string> LogLines::withLevel(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == level) out.push_back(line.text);
    }
    return out;
}

void fill(PrefsStore& store, const PrefsContents& contents) {
    for (const auto& [key, value] : contents) {
        if (const int* number = std::get_if<int>(&value)) {
            store.setInt(key, *number);
        } else {
            store.setString(key, std::get<std::string>(value));
        }
    }
}

PrefsContents readBack(const PrefsStore& store, const PrefsContents& shape) {
    PrefsContents out;
    for (const auto& [key, value] : shape) {
        if (!store.hasKey(key)) continue;
        if (std::holds_alternative<int>(value)) {
            // The odd fallbacks make a key that exists with the other type stand out in a
            // comparison.
            out[key] = store.getInt(key, -7777);
        } else {
            out[key] = store.getString(key, "<not a text>");
        }
    }
    return out;
}

PrefsContents loadFresh(const std::string& path, const PrefsContents& shape) {
    // A log of its own keeps errors from this load out of the caller's LogLines.
    Log log;
    log.setStderr(false);
    PrefsStore store(path, log);
    store.load();
    return readBack(store, shape);
}

}  // namespace tb::prefs_test
