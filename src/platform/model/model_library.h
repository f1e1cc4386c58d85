#pragma once
// The model files a run has asked for, each read once and kept, by its path
// relative to the data dir ("assets/models/shark0.glb"), and the table of
// which animation plays when (assets/models/clips.toml, read with the first
// model). A file that does not load is remembered as such, so it is
// reported once and never read again.
#include "platform/model/clip_table.h"
#include "platform/model/model_data.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tb {

class Log;

class ModelLibrary {
public:
    static constexpr const char* kClipTable = "assets/models/clips.toml";

    ModelLibrary(std::string dataDir, Log& log);

    // A mesh name that is a file's path; other names are built-in shapes.
    static bool namesFile(std::string_view mesh);
    // Null when the file does not load; `why` then says what is wrong.
    const ModelData* find(const std::string& path, std::string* why = nullptr);
    // What the model at `path` plays (the table's default rules for a model
    // it has no section for).
    const ClipRules& rulesFor(std::string_view path);

private:
    struct Entry {
        std::unique_ptr<ModelData> model;
        std::string error;
    };
    void readClipTable();

    std::string dataDir_;
    Log& log_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool tableRead_ = false;
    ClipTable table_;
};

}  // namespace tb
