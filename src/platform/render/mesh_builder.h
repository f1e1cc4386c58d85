#pragma once
// Low-poly geometry made in code: flat-shaded triangles with a colour and a
// part number per vertex. Parts move separately at draw time (a tail that
// beats, a jaw that opens, arms that stroke), each about its own pivot.
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace tb {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    float part;
};

// One cross-section of a lofted body: an ellipse at `z` with radii and a
// vertical offset of its centre.
struct LoftRing {
    float z;
    float radiusX;
    float radiusY;
    float centerY = 0.0f;
};

class MeshBuilder {
public:
    using Paint = std::function<glm::vec3(const glm::vec3& position)>;

    void setPart(int part) { part_ = static_cast<float>(part); }
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
    void fin(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color);  // counter-clockwise from outside
    void box(glm::vec3 center, glm::vec3 half, glm::vec3 color);
    void ellipsoid(glm::vec3 center, glm::vec3 radii, glm::vec3 color, int slices = 8, int stacks = 6);
    // A body along +z through the rings, capped at both ends; `paint` colours
    // each triangle by its centre (a pale belly, stripes).
    void loft(const std::vector<LoftRing>& rings, int sides, const Paint& paint);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }

private:
    std::vector<MeshVertex> vertices_;
    float part_ = 0.0f;
};

}  // namespace tb
