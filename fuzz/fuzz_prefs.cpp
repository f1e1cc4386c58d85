// The save-file parser, twice per input: the raw bytes go through the whole
// load path (header and checksum test, recovery from the backup), and the
// same bytes behind a correct header reach the line parser. Whatever the
// store accepts must be written back and read again as the same map.
#include "harness/memory_file_ops.h"
#include "harness/require.h"
#include "platform/device/log.h"
#include "platform/prefs/prefs_file_format.h"
#include "platform/prefs/prefs_store.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tb::fuzz {
namespace {

const std::string kPath = "/saves/prefs";
const std::string kBackup = kPath + ".bak";

// What a body means, independent of the store: later lines win, lines the
// build cannot read are kept whole, keyless lines keep their order.
struct BodyMap {
    std::map<std::string, std::string> described;  // key -> what PrefsStore::describe gives
    std::map<std::string, std::string> kept;       // key -> the whole line, for unreadable values
    std::vector<std::string> keyless;
    bool operator==(const BodyMap&) const = default;
};

BodyMap mapOf(std::string_view body) {
    BodyMap map;
    PrefsLine parsed;
    for (std::size_t start = 0; start < body.size();) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view line = body.substr(start, end - start);
        start = end + 1;
        parsePrefsLine(line, parsed);
        switch (parsed.shape) {
            case PrefsLine::Shape::Blank: break;
            case PrefsLine::Shape::NoKey: map.keyless.emplace_back(line); break;
            case PrefsLine::Shape::Int:
                map.described[parsed.key] = std::to_string(parsed.number);
                map.kept.erase(parsed.key);
                break;
            case PrefsLine::Shape::Text:
                map.described[parsed.key] = parsed.text;
                map.kept.erase(parsed.key);
                break;
            default:
                require(parsed.valueAt <= line.size(), "an unreadable value starts inside its line");
                map.described[parsed.key] = std::string(line.substr(parsed.valueAt));
                map.kept[parsed.key] = std::string(line);
        }
    }
    return map;
}

std::string_view bodyOf(const std::string& file) {
    std::string_view body;
    require(checkPrefsFile(file, body) == PrefsFileCheck::Good, "a file the store wrote passes its own check");
    return body;
}

// The input with a header that matches it; an input that already starts with
// a header line (a real save) has that line replaced.
std::string withGoodHeader(std::string_view data) {
    std::string_view body = data;
    if (data.rfind("tidebite-prefs", 0) == 0) {
        const std::size_t newline = data.find('\n');
        body = newline == std::string_view::npos ? std::string_view() : data.substr(newline + 1);
    }
    return prefsHeaderFor(body) + std::string(body);
}

void requireStoreHolds(const PrefsStore& store, const BodyMap& map) {
    for (const auto& [key, described] : map.described) {
        require(store.hasKey(key), "every key read is in the store");
        require(store.describe(key) == described, "the store holds the value read for each key");
    }
}

// Loads `file` as the only good copy (the main file missing, as after a crash
// between the two renames), so the store writes it out again on save.
std::string loadAndRewrite(const std::string& file, Log& log) {
    MemoryFileOps disk;
    disk.put(kBackup, file);
    PrefsStore store(kPath, log, &disk);
    store.setClock([] { return std::int64_t{1767225600}; });
    store.load();
    requireStoreHolds(store, mapOf(bodyOf(file)));
    require(store.save(), "a save to memory succeeds");
    auto written = disk.get(kPath);
    require(written.has_value(), "a save writes the main file");
    return *written;
}

void behindTheChecksum(std::string_view data, Log& log) {
    const std::string file = withGoodHeader(data);
    const std::string written = loadAndRewrite(file, log);
    require(mapOf(bodyOf(written)) == mapOf(bodyOf(file)), "what was written reads back as the map that was read");
    require(loadAndRewrite(written, log) == written, "a second round trip writes the same bytes");
}

void wholeLoadPath(std::string_view data, Log& log) {
    MemoryFileOps disk;
    disk.put(kPath, data);
    const std::string backup = withGoodHeader(data);
    disk.put(kBackup, backup);
    PrefsStore store(kPath, log, &disk);
    store.setClock([] { return std::int64_t{1767225600}; });
    store.load();
    std::string_view rawBody;
    const bool rawIsGood = checkPrefsFile(data, rawBody) == PrefsFileCheck::Good;
    requireStoreHolds(store, rawIsGood ? mapOf(rawBody) : mapOf(bodyOf(backup)));
    require(store.save(), "a save to memory succeeds");
    auto main = disk.get(kPath);
    require(main.has_value(), "after a save the main file exists");
    require(mapOf(bodyOf(*main)) == (rawIsGood ? mapOf(rawBody) : mapOf(bodyOf(backup))),
            "the saved file holds what was loaded");
}

}  // namespace
}  // namespace tb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tb::Log log;
    log.setStderr(false);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tb::fuzz::wholeLoadPath(bytes, log);
    tb::fuzz::behindTheChecksum(bytes, log);
    return 0;
}
