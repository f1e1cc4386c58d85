#pragma once
// Turns a SceneDesc into objects of the world: creates every object and
// component inert, sets the fields, then resolves references (objects by
// path, components by type, handlers by name). On any error the new objects
// are removed again without a hook having run, and the error names the file,
// line and object.
#include "platform/core/handle.h"
#include "platform/device/result.h"
#include "platform/scene/scene_desc.h"

#include <vector>

namespace tb {

class EngineServices;

// Returns the new roots, still inert: World::endConstruction wakes them.
Result<std::vector<ObjectId>> buildScene(EngineServices& engine, const SceneDesc& desc);

}  // namespace tb
