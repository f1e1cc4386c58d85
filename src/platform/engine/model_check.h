#pragma once
// The scene-load check of the model files a new scene's MeshRenderers name:
// each one that does not load is one line naming the file, the object and
// why; the renderer draws a stand-in there (see SceneRenderer), so the scene
// still plays.
#include "platform/core/handle.h"

#include <string_view>
#include <vector>

namespace tb {

class EngineServices;

void reportBrokenModels(EngineServices& engine, std::string_view scene, const std::vector<ObjectId>& roots);

}  // namespace tb
