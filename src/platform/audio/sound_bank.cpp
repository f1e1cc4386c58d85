/*
 * Finds a clip's sound by name through a table of clip names and files, reading the table at the
 * first query and decoding each file when its clip is first asked for. Failures are remembered
 * like results, so a bad table or file is tried once. For a clip without sound, sound() returns
 * null and problem() gives the reason, except for an unusable table, which is only logged.
 */
#include "platform/audio/sound_bank.h"

#include "platform/device/log.h"
#include "platform/device/toml_text.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace tb {

SoundBank::SoundBank(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

void SoundBank::readTable() {
    // Set before anything can fail, so the warnings below are not repeated at every query.
    tableRead_ = true;
    std::ifstream in(dataDir_ + "/" + kTable, std::ios::binary);
    if (!in) {
        log_.warningf("{} cannot be read: every clip plays silence", kTable);
        tableUnusable_ = true;
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const Result<toml::table> table = parseTomlText(s, std::string(kTable));
    if (!table) {
        log_.warningf("{}: every clip plays silence", table.error());
        tableUnusable_ = true;
        return;
    }
    const toml::table* clips = table.value()["clips"].as_table();
    if (!clips) {
        log_.warningf("{}: has no [clips] table: every clip plays silence", kTable);
        tableUnusable_ = true;
        return;
    }
    for (const auto& [name, node] : *clips) {
        // An entry that is not a string never enters clips_, so problem() later reports that clip
        // as not in the table.
        if (const auto* file = node.as_string())
            clips_[std::string(name.str())].file = file->get();
        else
            log_.warningf("{}:{}: clip \"{}\" must name a file (a string): it plays silence", kTable,
                          node.source().begin.line, name.str());
    }
}

void SoundBank::load(Entry& e) const {
    // Marks the attempt, not success: after a failure `data` stays null and `problem` holds the
    // reason.
    e.loaded = true;
    std::ifstream in(dataDir_ + "/" + e.file, std::ios::binary);
    if (!in) {
        e.problem = fmt::format("{} cannot be read", e.file);
        return;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Result<SoundData> decoded = decodeSound(e.file, bytes);
    if (!decoded) {
        e.problem = fmt::format("{} is {}", e.file, decoded.error());
        return;
    }
    e.data = std::make_shared<const SoundData>(std::move(decoded.value()));
}

std::string SoundBank::problem(const std::string& clip) {
    if (!tableRead_) readTable();
    // No problem is reported per clip here, as readTable() has already logged one warning that
    // covers them all.
    if (tableUnusable_) return {};
    auto it = clips_.find(clip);
    if (it == clips_.end()) return fmt::format("clip \"{}\" is not in {}", clip, kTable);
    if (!it->second.loaded) load(it->second);
    return it->second.problem;
}

std::shared_ptr<const SoundData> SoundBank::sound(const std::string& clip) {
    if (!tableRead_) readTable();
    auto it = clips_.find(clip);
    if (it == clips_.end()) return nullptr;
    if (!it->second.loaded) load(it->second);
    return it->second.data;
}

std::vector<std::string> SoundBank::clipNames() {
    // Names come from the table alone; no sound file is opened, so a listed clip may still fail to
    // load.
    if (!tableRead_) readTable();
    std::vector<std::string> names;
    for (const auto& entry : clips_) names.push_back(entry.first);
    return names;
}

}  // namespace tb
