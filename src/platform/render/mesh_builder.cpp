/*
 * Builds simple shapes as a plain list of triangles. Every shape ends in triangle, which appends
 * three vertices of its own with one shared normal, so faces look flat and no indices are needed.
 * Shapes add to whatever vertices_ already holds.
 */
#include "platform/render/mesh_builder.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace tb {

namespace {
constexpr float kPi = 3.14159265f;
}

// The scene shader turns every normal towards the viewer and culls nothing,
// so neither winding nor the normal's sign has to be consistent; one
// triangle serves a thin fin seen from either side.
void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Corners that coincide or lie in a line give a cross product near zero; the upward normal
    // avoids dividing by it.
    n = len > 1e-8f ? n / len : glm::vec3(0, 1, 0);
    for (const glm::vec3& p : {a, b, c}) vertices_.push_back({p, n, color});
}

void MeshBuilder::fin(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color) { triangle(a, b, c, color); }

// The corners must run in order around the edge, because the split is along a-c.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color) {
    triangle(a, b, c, color);
    triangle(a, c, d, color);
}

// c is the centre and h the half extents, so h = (1, 1, 1) makes a cube two units wide. Corners 0
// to 3 go round the -z face and 4 to 7 repeat them at +z.
void MeshBuilder::box(glm::vec3 c, glm::vec3 h, glm::vec3 color) {
    const glm::vec3 p[8] = {c + glm::vec3(-h.x, -h.y, -h.z), c + glm::vec3(h.x, -h.y, -h.z),
                            c + glm::vec3(h.x, h.y, -h.z),   c + glm::vec3(-h.x, h.y, -h.z),
                            c + glm::vec3(-h.x, -h.y, h.z),  c + glm::vec3(h.x, -h.y, h.z),
                            c + glm::vec3(h.x, h.y, h.z),    c + glm::vec3(-h.x, h.y, h.z)};
    quad(p[0], p[1], p[2], p[3], color);  // -z
    quad(p[5], p[4], p[7], p[6], color);  // +z
    quad(p[4], p[0], p[3], p[7], color);  // -x
    quad(p[1], p[5], p[6], p[2], color);  // +x
    quad(p[3], p[2], p[6], p[7], color);  // +y
    quad(p[4], p[5], p[1], p[0], color);  // -y
}

// j runs from the +y pole to the -y pole and i around the y axis. Both counts must be at least 1,
// as they are divisors, and stacks needs 2 before any triangle appears.
void MeshBuilder::ellipsoid(glm::vec3 center, glm::vec3 r, glm::vec3 color, int slices, int stacks) {
    auto at = [&](int i, int j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        return center + glm::vec3(r.x * std::sin(theta) * std::cos(phi), r.y * std::cos(theta),
                                  r.z * std::sin(theta) * std::sin(phi));
    };
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            const glm::vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // In the first stack a and b meet at the pole, and in the last c and d do, so the
            // triangle that would collapse is skipped.
            if (j > 0) triangle(a, b, c, color);
            if (j < stacks - 1) triangle(a, c, d, color);
        }
    // Make the normals point outwards whatever the winding came out as.
    const std::size_t count = static_cast<std::size_t>(slices) * static_cast<std::size_t>(2 * stacks - 2) * 3;
    // count must equal what the loops above appended: 8 slices and 6 stacks give 8 * 10 * 3 = 240
    // vertices. Only this tail is touched, leaving earlier shapes alone.
    for (std::size_t k = vertices_.size() - count; k < vertices_.size(); k += 3) {
        const glm::vec3 mid = (vertices_[k].position + vertices_[k + 1].position + vertices_[k + 2].position) / 3.0f;
        if (glm::dot(vertices_[k].normal, mid - center) < 0)
            for (std::size_t m = k; m < k + 3; ++m) vertices_[m].normal = -vertices_[m].normal;
    }
}

}  // namespace tb
