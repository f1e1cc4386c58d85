/*
 * Walks a newly loaded scene from its roots down and logs an error for each MeshRenderer whose
 * model file does not load. The Engine constructor hooks it to scene loading; it only reports and
 * changes no object.
 */
#include "platform/engine/model_check.h"

#include "platform/core/engine_services.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/model/model_library.h"
#include "platform/ui/mesh_renderer.h"

#include <string>

namespace tb {

namespace {

void checkTree(EngineServices& engine, std::string_view scene, const GameObject& o) {
    // A mesh value that names no file is passed over without a look-up, but the object's children
    // are still checked.
    if (const MeshRenderer* mr = o.getComponent<MeshRenderer>(); mr && ModelLibrary::namesFile(mr->mesh)) {
        std::string why;
        if (!engine.models().find(mr->mesh, &why))
            engine.log().errorf("{}: {}: MeshRenderer.mesh \"{}\" does not load ({}); a cube stands in", scene,
                                o.path(), mr->mesh, why);
    }
    for (ObjectId id : o.childIds())
        if (const GameObject* child = engine.world().object(id)) checkTree(engine, scene, *child);
}

}  // namespace

void reportBrokenModels(EngineServices& engine, std::string_view scene, const std::vector<ObjectId>& roots) {
    for (ObjectId id : roots)
        if (const GameObject* o = engine.world().object(id)) checkTree(engine, scene, *o);
}

}  // namespace tb
