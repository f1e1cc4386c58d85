// The scene-file loader: fuzzed TOML is read (templates expanded from the
// scratch scenes folder), checked for the shape the builder relies on, then
// built into an engine with the game's scripts and run for a few frames.
#include "harness/headless_engine.h"
#include "harness/require.h"
#include "support/core/fixture_scripts.h"
#include "harness/scratch_scenes.h"
#include "platform/engine/script.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_reader.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tb::fuzz {
namespace {

constexpr int kFramesAfterLoad = 3;

// Every reference a Holder was given still leads to a live object after the
// frames (a dangling one shows under the address sanitizer).
void readEveryTarget(const World& world) {
    std::size_t letters = 0;
    world.forEachObject([&](GameObject& o) {
        if (const test::Holder* h = o.getComponent<test::Holder>(); h && h->target) letters += h->target->name().size();
    });
    require(letters < std::string::npos, "the targets were read");
}

// What scene_desc.h promises: file order, parents first, paths unique and
// made of the names on the way down.
void requireWellFormed(const SceneDesc& desc) {
    std::set<std::string> paths;
    for (std::size_t i = 0; i < desc.objects.size(); ++i) {
        const ObjectDesc& o = desc.objects[i];
        require(!o.name.empty() && o.name.find('/') == std::string::npos, "an object name is one non-empty step");
        require(o.parent < static_cast<int>(i), "a parent comes before its children");
        const std::string expected =
            o.parent < 0 ? o.name : desc.objects[static_cast<std::size_t>(o.parent)].path + "/" + o.name;
        require(o.path == expected, "an object's path is its parent's path and its name");
        require(paths.insert(o.path).second, "no two objects share a path");
        for (const ComponentDesc& c : o.components) require(!c.type.empty(), "every component has a type");
    }
}

}  // namespace
}  // namespace tb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tb;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<SceneDesc> desc = readSceneText(text, "fuzz.toml", fuzz::scratchScenesDir());
    if (!desc) {
        fuzz::require(!desc.error().empty(), "a scene that fails to read says why");
        return 0;
    }
    fuzz::requireWellFormed(desc.value());
    fuzz::HeadlessEngine engine(fuzz::engineOptions(), [](ScriptRegistry& r) { r.add<test::Holder>(); });
    const Status built = engine->scenes().loadFromText(text, "fuzz.toml", "Fuzz");
    if (!built) {
        fuzz::require(!built.error().empty(), "a scene that fails to build says why");
        fuzz::require(engine->world().roots().empty(), "a scene that fails to build leaves no object behind");
        return 0;
    }
    for (int i = 0; i < fuzz::kFramesAfterLoad; ++i) engine->frame(fuzz::HeadlessEngine::kFrame);
    fuzz::readEveryTarget(engine->world());
    return 0;
}
