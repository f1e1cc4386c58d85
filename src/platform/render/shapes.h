#pragma once
// The engine's built-in shapes, for a MeshRenderer whose `mesh` is not a
// model file: "cube" (a unit cube) and "sphere" (of unit diameter). The cube
// also stands in for a model file that does not load.
#include "platform/render/mesh_builder.h"

#include <string_view>
#include <vector>

namespace tb {

// Empty for a name that is no built-in shape.
std::vector<MeshVertex> buildShape(std::string_view name);

}  // namespace tb
