#pragma once
// Scene descriptions kept between loads. A level is loaded again on every
// restart and every next level, and reading it (parsing the TOML, expanding
// its templates) is most of the load; a kept description is used again while
// its scene file and every template it read have the size, modification time
// and contents they had when it was read, so an edited file is read again
// (also one copied over with its old time kept, as `cp -p` does).
#include "platform/device/result.h"
#include "platform/scene/scene_desc.h"
#include "platform/scene/scene_reader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class SceneFileCache {
public:
    // As readSceneFile(path, baseDir, limit); a file that fails to read is not kept.
    Result<std::shared_ptr<const SceneDesc>> read(const std::string& path, const std::string& baseDir,
                                                  std::size_t templateObjectLimit = kTemplateObjectLimit);
    // How many times a scene file was parsed rather than found kept.
    int parses() const { return parses_; }

private:
    struct Stamp {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        std::size_t contents = 0;  // a hash of the bytes
    };
    struct Entry {
        std::vector<Stamp> files;  // the scene file, then its templates
        std::shared_ptr<const SceneDesc> desc;
    };

    static bool sizeAndTimeOf(const std::string& path, Stamp& out);
    static bool contentsOf(Stamp& stamp);  // the hash of `stamp.size` bytes of its file
    static bool stampOf(const std::string& path, Stamp& out);
    static bool unchanged(const Entry& e);

    std::map<std::string, Entry> entries_;
    int parses_ = 0;
};

}  // namespace tb
