#pragma once
// Low-poly geometry made in code (the built-in shapes and the scene's
// water, sky and floor pieces): flat-shaded triangles with a colour per vertex.
#include <glm/vec3.hpp>

#include <vector>

namespace tb {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
};

class MeshBuilder {
public:
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
    void fin(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color);  // counter-clockwise from outside
    void box(glm::vec3 center, glm::vec3 half, glm::vec3 color);
    void ellipsoid(glm::vec3 center, glm::vec3 radii, glm::vec3 color, int slices = 8, int stacks = 6);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }

private:
    std::vector<MeshVertex> vertices_;
};

}  // namespace tb
