#pragma once
// Collision shapes in world space and the tests between them. Every shape is
// reduced to one of three primitives: a sphere, a capsule (a segment with a
// radius) or an oriented box.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace tb {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool contains(const Aabb& o) const {
        return min.x <= o.min.x && o.max.x <= max.x && min.y <= o.min.y && o.max.y <= max.y && min.z <= o.min.z &&
               o.max.z <= max.z;
    }
};

struct WorldShape {
    enum class Kind { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    // Sphere: a == b. Capsule: the segment a-b. Box: a is the centre.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes (unit)
    glm::vec3 half{0.0f};                                   // box half extents along axes

    Aabb bounds() const;
};

// Inline: every moving body asks each step.
inline Aabb WorldShape::bounds() const {
    if (kind == Kind::Box) {
        glm::vec3 ext(0.0f);
        for (int i = 0; i < 3; ++i) ext += glm::abs(axes[i]) * half[i];
        return {a - ext, a + ext};
    }
    const glm::vec3 r(radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
}

bool shapesOverlap(const WorldShape& s, const WorldShape& t);

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit
};

// Distance along the ray to the first point of the shape, if it is hit.
std::optional<float> rayDistance(const Ray& ray, const WorldShape& shape);

}  // namespace tb
