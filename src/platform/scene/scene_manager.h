#pragma once
// Scene loading by name. A load asked for during a frame is carried out at
// the end of that frame (the first request of a frame wins): the old scene's
// objects, scheduled calls and delayed tasks end, survivors live on, the
// store saves, and the new scene's objects wake. A scene file's description
// is kept between loads until the file or a template of it changes; while
// the start scene shows, the other scene files are read ahead, one a frame.
#include "platform/device/result.h"
#include "platform/scene/scene_file_cache.h"

#include "platform/core/handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class EngineServices;

class SceneManager {
public:
    static constexpr const char* kStartScene = "Start";

    SceneManager(EngineServices& engine, std::string scenesDir);
    ~SceneManager();

    void load(std::string_view name);
    bool loadPending() const { return !pending_.empty(); }
    const std::string& current() const { return current_; }
    const std::string& scenesDir() const { return scenesDir_; }
    std::string pathOf(std::string_view name) const;

    // End of frame: carries out a requested load. A scene file that fails to
    // load is logged with file, line and object, and the old scene stays.
    void finishFrame();
    // Replaces the scene now (start-up and tests).
    Status loadNow(std::string_view name);
    Status loadFromText(std::string_view text, const std::string& sourceName, std::string_view sceneName);
    const SceneFileCache& keptFiles() const { return files_; }
    // Runs after each scene is built, with its new top-level objects (the
    // engine checks the assets they name there).
    void setLoadedHook(std::function<void(std::string_view scene, const std::vector<ObjectId>& roots)> hook) {
        loaded_ = std::move(hook);
    }

private:
    Status replaceWith(const SceneDesc& desc, std::string_view name);
    void readAheadOne();

    EngineServices& engine_;
    std::string scenesDir_;
    std::size_t templateObjectLimit() const;
    SceneFileCache files_;
    struct ReadAhead {
        bool listed = false, done = false;
        std::vector<std::string> names;  // the folder's scenes, by name
        std::size_t next = 0;
    } readAhead_;
    std::string current_;
    std::string pending_;
    std::function<void(std::string_view, const std::vector<ObjectId>&)> loaded_;
};

}  // namespace tb
