/*
 * Models are loaded lazily: a lookup that misses reads the file and stores either the model or its
 * error text under the path, and later lookups are answered from that entry. The clip table loads
 * separately, on the first request for rules.
 */
#include "platform/model/model_library.h"

#include "platform/device/data_file.h"
#include "platform/device/log.h"
#include "platform/model/gltf_reader.h"

namespace tb {

ModelLibrary::ModelLibrary(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

bool ModelLibrary::namesFile(std::string_view mesh) {
    // The size test keeps the subtraction from wrapping and rejects a bare ".glb"; the match is
    // case-sensitive.
    return mesh.size() > 4 && mesh.substr(mesh.size() - 4) == ".glb";
}

const ModelData* ModelLibrary::find(const std::string& path, std::string* why) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        Entry entry;
        if (Result<ModelData> read = readModelFile(dataDir_, path)) {
            entry.model = std::make_unique<ModelData>(std::move(read.value()));
        } else {
            entry.error = read.error();
        }
        it = entries_.emplace(path, std::move(entry)).first;
    }
    // Written on success too, when the stored error is empty.
    if (why) *why = it->second.error;
    return it->second.model.get();
}

void ModelLibrary::readClipTable() {
    // Set before the read, so a failed load is logged once and not retried.
    tableRead_ = true;
    const Result<std::string> text = readDataFile(dataDir_, kClipTable, DataKind::Table);
    if (!text) {
        log_.errorf("{} is {}, so models play no animation", kClipTable, text.error());
        return;
    }
    Result<ClipTable> table = ClipTable::parse(text.value(), kClipTable);
    if (!table) {
        log_.errorf("{} (models play no animation)", table.error());
        return;
    }
    table_ = std::move(table.value());
}

const ClipRules& ModelLibrary::rulesFor(std::string_view path) {
    if (!tableRead_) readClipTable();
    // "assets/models/shark0.glb" is looked up as "shark0".
    const std::size_t slash = path.find_last_of('/');
    std::string_view stem = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = stem.find_last_of('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    return table_.rulesFor(stem);
}

}  // namespace tb
