#pragma once
// The game's sounds by clip name. Which file a name plays is data: the table
// `assets/sounds/clips.toml` in the data folder. Each file is read and
// decoded once, the first time a scene names it, and kept for the run; a
// name the table lacks, or a file that does not load, plays silence and
// says why once. The table's own faults are logged as it is read, each once.
#include "platform/audio/sound_file.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class Log;

class SoundBank {
public:
    SoundBank(std::string dataDir, Log& log);

    // What `clip` would play wrong: empty when it loads, and when the whole
    // table is unusable (its one line has said that every clip is silent).
    std::string problem(const std::string& clip);
    // The decoded sound, or null for silence.
    std::shared_ptr<const SoundData> sound(const std::string& clip);

    // Every clip name the table gives.
    std::vector<std::string> clipNames();

    static constexpr const char* kTable = "assets/sounds/clips.toml";

private:
    struct Entry {
        std::string file;  // from the data folder, as the table writes it
        bool loaded = false;
        std::shared_ptr<const SoundData> data;
        std::string problem;
    };
    void readTable();
    void load(Entry& e) const;

    std::string dataDir_;
    Log& log_;
    bool tableRead_ = false;
    bool tableUnusable_ = false;
    std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace tb
