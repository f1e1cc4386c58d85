#pragma once
// Reads a scene file (TOML) into a SceneDesc, expanding template instances.
//
// A scene file is a flat list of records:
//   [[object]]    name, parent (path of names from a root; absent: a root),
//                 tag, active, position, rotation (euler degrees), scale,
//                 components = [{ type = "Button", onClick = "@/Canvas:GameManager.Pause" }, ...]
//   [[instance]]  template (file under scenes/), name, parent, and optional
//                 tag, active, position, rotation, scale; vars = { k = "v" };
//                 set = { "Type.field" = value } for components of the
//                 instance's root object.
// In a template, the first object is the instance's root; later objects name
// their parent by a path that starts with the root's name in the template, or
// by an absolute scene path starting with "/" (parts kept outside the
// instance, such as a swimmer's waypoint circuit). "{name}" stands for the
// instance's name, "{root}" for its full path, and "{k}" for each var.
#include "platform/device/result.h"
#include "platform/scene/scene_desc.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

// A scene's templates may make this many objects in all (the game's largest
// scene makes a few hundred); past it the read fails naming the template chain.
inline constexpr std::size_t kTemplateObjectLimit = 100000;

// `baseDir` is where template paths are looked up (the scenes folder).
Result<SceneDesc> readSceneText(std::string_view text, const std::string& fileName, const std::string& baseDir,
                                std::size_t templateObjectLimit = kTemplateObjectLimit);
Result<SceneDesc> readSceneFile(const std::string& path, const std::string& baseDir,
                                std::size_t templateObjectLimit = kTemplateObjectLimit);

}  // namespace tb
