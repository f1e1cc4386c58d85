#include "platform/scene/scene_file_cache.h"

#include "platform/scene/scene_reader.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>

namespace tb {
namespace {

// A file written this recently may be written again within the file
// system's timestamp step (a few milliseconds here, two seconds on some),
// leaving size and time as they were; such a read is not kept. This also
// covers an edit between reading a file and taking its stamp.
constexpr std::chrono::seconds kSettleTime{2};

}  // namespace

bool SceneFileCache::sizeAndTimeOf(const std::string& path, Stamp& out) {
    std::error_code ec;
    out.path = path;
    out.size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    out.written = std::filesystem::last_write_time(path, ec);
    return !ec;
}

// Reading the bytes again costs far less than parsing them (a tenth of a
// millisecond for a level and its templates against several).
bool SceneFileCache::contentsOf(Stamp& stamp) {
    std::ifstream in(stamp.path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(stamp.size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    stamp.contents = std::hash<std::string_view>{}(bytes);
    return true;
}

bool SceneFileCache::stampOf(const std::string& path, Stamp& out) {
    return sizeAndTimeOf(path, out) && contentsOf(out);
}

// The bytes are read only for a file whose size and time still match.
bool SceneFileCache::unchanged(const Entry& e) {
    Stamp now;
    for (const Stamp& s : e.files) {
        if (!sizeAndTimeOf(s.path, now) || now.size != s.size || now.written != s.written) return false;
        if (!contentsOf(now) || now.contents != s.contents) return false;
    }
    return true;
}

Result<std::shared_ptr<const SceneDesc>> SceneFileCache::read(const std::string& path, const std::string& baseDir,
                                                              std::size_t templateObjectLimit) {
    if (auto it = entries_.find(path); it != entries_.end()) {
        if (unchanged(it->second)) return it->second.desc;
        entries_.erase(it);
    }
    ++parses_;
    Result<SceneDesc> read = readSceneFile(path, baseDir, templateObjectLimit);
    if (!read) return Result<std::shared_ptr<const SceneDesc>>::failure(read.error());
    auto desc = std::make_shared<const SceneDesc>(std::move(read.value()));

    Entry entry{{}, desc};
    bool settled = true;
    const auto settledBefore = std::filesystem::file_time_type::clock::now() - kSettleTime;
    auto keepStamp = [&](const std::string& file) {
        Stamp s;
        settled = settled && stampOf(file, s) && s.written < settledBefore;
        entry.files.push_back(std::move(s));
    };
    keepStamp(path);
    for (const std::string& file : desc->templateFiles) keepStamp(file);
    if (settled) entries_.emplace(path, std::move(entry));
    return desc;
}

}  // namespace tb
