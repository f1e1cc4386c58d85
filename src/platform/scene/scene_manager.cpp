#include "platform/scene/scene_manager.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/time/scheduler.h"
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_builder.h"
#include "platform/device/settings.h"
#include "platform/scene/scene_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace tb {

SceneManager::SceneManager(EngineServices& engine, std::string scenesDir)
    : engine_(engine), scenesDir_(std::move(scenesDir)) {}

SceneManager::~SceneManager() = default;

void SceneManager::load(std::string_view name) {
    if (pending_.empty()) pending_ = name;
}

std::string SceneManager::pathOf(std::string_view name) const { return fmt::format("{}/{}.toml", scenesDir_, name); }

void SceneManager::finishFrame() {
    if (pending_.empty()) {
        if (current_ == kStartScene) readAheadOne();
        return;
    }
    std::string name;
    name.swap(pending_);
    engine_.savePrefs();
    if (Status st = loadNow(name); !st) engine_.log().errorf("scene \"{}\" was not loaded: {}", name, st.error());
}

Status SceneManager::loadNow(std::string_view name) {
    // Scene names come from handlers and the driver: keep them to plain names.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return Status::failure(fmt::format("\"{}\" is not a scene name", name));
    auto desc = files_.read(pathOf(name), scenesDir_, templateObjectLimit());
    if (!desc) return Status::failure(desc.error());
    return replaceWith(*desc.value(), name);
}

// The start scene is a loading screen: while it shows, each frame reads one
// scene file of the folder into the kept descriptions, so the first visit to
// a level costs what a restart does. Each file is tried once; one that does
// not read says so when it is loaded.
std::size_t SceneManager::templateObjectLimit() const {
    return static_cast<std::size_t>(std::max<std::int64_t>(0, engine_.settings().getInt("template_object_limit")));
}

void SceneManager::readAheadOne() {
    if (readAhead_.done) return;
    if (!readAhead_.listed) {
        readAhead_.listed = true;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(scenesDir_, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".toml")
                readAhead_.names.push_back(entry.path().stem().string());
        std::sort(readAhead_.names.begin(), readAhead_.names.end());
    }
    while (readAhead_.next < readAhead_.names.size()) {
        const std::string& name = readAhead_.names[readAhead_.next++];
        if (name == current_) continue;
        (void)files_.read(pathOf(name), scenesDir_, templateObjectLimit());
        return;
    }
    readAhead_.done = true;
}

Status SceneManager::loadFromText(std::string_view text, const std::string& sourceName, std::string_view sceneName) {
    Result<SceneDesc> desc = readSceneText(text, sourceName, scenesDir_, templateObjectLimit());
    if (!desc) return Status::failure(desc.error());
    return replaceWith(desc.value(), sceneName);
}

Status SceneManager::replaceWith(const SceneDesc& desc, std::string_view name) {
    World& world = engine_.world();
    // Build first, so a broken file leaves the old scene as it was.
    auto roots = buildScene(engine_, desc);
    if (!roots) return Status::failure(roots.error());
    const std::vector<ObjectId> keep = roots.value();
    for (ObjectId id : world.roots()) {
        GameObject* o = world.object(id);
        if (!o || o->survivesLoads() || std::find(keep.begin(), keep.end(), id) != keep.end()) continue;
        world.destroy(*o);
    }
    world.flushDestroyed();
    engine_.scheduler().dropDead();
    current_ = name;
    world.endConstruction(keep);
    if (loaded_) loaded_(name, keep);
    return success();
}

}  // namespace tb
