/*
 * Turns clip names into decoded sounds on demand, through two lazy steps that each run once. The
 * first query of any kind reads the table into `clips_`, and the first `problem` or `sound` call
 * for a listed clip loads its file into that clip's entry. Both calls share that entry, so their
 * order does not matter: one reports the stored failure text, the other hands out the data or
 * null.
 */
#include "platform/audio/sound_bank.h"

#include "platform/device/data_file.h"
#include "platform/device/log.h"
#include "platform/device/toml_text.h"

#include <fmt/format.h>

namespace tb {

SoundBank::SoundBank(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

void SoundBank::readTable() {
    // Set before the read can fail, so a missing or broken table is neither read nor logged again
    // on later queries.
    tableRead_ = true;
    const Result<std::string> text = readDataFile(dataDir_, kTable, DataKind::Table);
    if (!text) {
        log_.warningf("{} is {}: every clip plays silence", kTable, text.error());
        tableUnusable_ = true;
        return;
    }
    const Result<toml::table> table = parseTomlText(text.value(), std::string(kTable));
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
        if (const auto* file = node.as_string())
            clips_[std::string(name.str())].file = file->get();
        else
            log_.warningf("{}:{}: clip \"{}\" must name a file (a string): it plays silence", kTable,
                          node.source().begin.line, name.str());
    }
}

void SoundBank::load(Entry& e) const {
    // Marked up front, so a failed load is final: `data` stays null and `problem` keeps the
    // reason.
    e.loaded = true;
    const Result<std::string> read = readDataFile(dataDir_, e.file, DataKind::Sound);
    if (!read) {
        e.problem = fmt::format("{} is {}", e.file, read.error());
        return;
    }
    const std::vector<unsigned char> bytes(read.value().begin(), read.value().end());
    Result<SoundData> decoded = decodeSound(e.file, bytes);
    if (!decoded) {
        e.problem = fmt::format("{} is {}", e.file, decoded.error());
        return;
    }
    e.data = std::make_shared<const SoundData>(std::move(decoded.value()));
}

std::string SoundBank::problem(const std::string& clip) {
    if (!tableRead_) readTable();
    // Without this, every clip would be reported as missing from a table that could not be used.
    if (tableUnusable_) return {};
    auto it = clips_.find(clip);
    if (it == clips_.end()) return fmt::format("clip \"{}\" is not in {}", clip, kTable);
    if (!it->second.loaded) load(it->second);
    return it->second.problem;
}

std::shared_ptr<const SoundData> SoundBank::sound(const std::string& clip) {
    if (!tableRead_) readTable();
    // An unusable table left `clips_` empty, so the lookup misses and gives null without a check
    // of its own.
    auto it = clips_.find(clip);
    if (it == clips_.end()) return nullptr;
    if (!it->second.loaded) load(it->second);
    return it->second.data;
}

std::vector<std::string> SoundBank::clipNames() {
    if (!tableRead_) readTable();
    std::vector<std::string> names;
    for (const auto& entry : clips_) names.push_back(entry.first);
    return names;
}

}  // namespace tb
