/*
 * Builds a named shape around the origin; half sizes of 0.5 make both shapes 1 across.
 */
#include "platform/render/shapes.h"

namespace tb {

std::vector<MeshVertex> buildShape(std::string_view name) {
    MeshBuilder b;
    if (name == "cube")
        b.box(glm::vec3(0.0f), glm::vec3(0.5f), glm::vec3(1.0f));
    else if (name == "sphere")
        b.ellipsoid(glm::vec3(0.0f), glm::vec3(0.5f), glm::vec3(1.0f), 16, 10);
    return b.vertices();
}

}  // namespace tb
