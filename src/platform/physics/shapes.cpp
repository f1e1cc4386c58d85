/*
 * Decides whether two world shapes overlap and how far along a ray a shape is first hit.
 * shapesOverlap() picks the test by kind: segment distance for two round shapes, repeated
 * projection for a round one and a box, separating axes for two boxes. Shapes that just touch
 * count as overlapping. rayDistance() also goes by kind, and a capsule reuses the sphere test for
 * its caps. No state is kept between calls.
 */
#include "platform/physics/shapes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

bool isRound(const WorldShape& s) { return s.kind != WorldShape::Kind::Box; }

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Too short to divide by; the ends are practically one point, so either will do.
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 closestOnBox(const glm::vec3& p, const WorldShape& box) {
    const glm::vec3 d = p - box.a;
    glm::vec3 q = box.a;
    for (int i = 0; i < 3; ++i) {
        // Each offset is limited on its own, which relies on unit axes at right angles. With half
        // extent 1, an offset of 3 becomes 1 and one of 0.4 stays, so a point inside the box comes
        // back as itself.
        const float dist = std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]);
        q += box.axes[i] * dist;
    }
    return q;
}

// Squared distance between segments p1-q1 and p2-q2 (a sphere is a segment
// of length 0).
float segmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float eps = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= eps && e <= eps) {
        // both points
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom vanish; s may then start at 0, because t is solved from
            // it next.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s. If it leaves 0 to 1 it is clamped and s is solved again for
            // that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,2,0), s is 1.5 clamped to 1, t is -1
            // and becomes 0, s stays 1, and the squared distance is 2.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// Round shape against a box: alternate projections between the segment and
// the box; for two convex sets they converge on the closest pair.
bool roundOverlapsBox(const WorldShape& round, const WorldShape& box) {
    const float r2 = round.radius * round.radius;
    auto gap2 = [&](const glm::vec3& p) {
        const glm::vec3 d = p - closestOnBox(p, box);
        return glm::dot(d, d);
    };
    // An end inside or near the box settles it (a sphere has only this end).
    if (gap2(round.a) <= r2) return true;
    if (round.kind == WorldShape::Kind::Sphere) return false;
    if (gap2(round.b) <= r2) return true;
    glm::vec3 onBox = box.a;
    glm::vec3 onSeg = closestOnSegment(onBox, round.a, round.b);
    // At most eight rounds bound the cost; the loop ends sooner once the point on the segment
    // moves less than about 1e-5.
    for (int i = 0; i < 8; ++i) {
        onBox = closestOnBox(onSeg, box);
        const glm::vec3 next = closestOnSegment(onBox, round.a, round.b);
        const glm::vec3 moved = next - onSeg;
        onSeg = next;
        if (glm::dot(moved, moved) < 1e-10f) break;
    }
    return gap2(onSeg) <= r2;
}

// Half the length of the box's shadow on the axis, which must be unit length. A cube of half
// extent 1 turned 45 degrees about z reaches about 1.414 along x.
float projectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.half.x * std::fabs(glm::dot(box.axes[0], axis)) + box.half.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::fabs(glm::dot(box.axes[2], axis));
}

// Separating axes: the 3 + 3 face normals and their 9 cross products.
bool boxesOverlap(const WorldShape& s, const WorldShape& t) {
    const glm::vec3 d = t.a - s.a;
    auto separated = [&](const glm::vec3& axis) {
        const float len2 = glm::dot(axis, axis);
        // Parallel edges have a cross product near zero, with no direction to normalise. Skipping
        // it loses nothing, as the face normals cover that case.
        if (len2 < 1e-10f) return false;
        const glm::vec3 n = axis / std::sqrt(len2);
        return std::fabs(glm::dot(d, n)) > projectedRadius(s, n) + projectedRadius(t, n);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(s.axes[i]) || separated(t.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(s.axes[i], t.axes[j]))) return false;
    return true;
}

// Solves t*t + 2*b*t + cc = 0 for the nearer root, which holds only for a unit direction. From z =
// -5 towards +z, a unit sphere at the origin gives b = -5, cc = 24, disc = 1 and t = 4.
std::optional<float> raySphere(const Ray& ray, const glm::vec3& c, float r) {
    const glm::vec3 m = ray.origin - c;
    const float b = glm::dot(m, ray.direction);
    const float cc = glm::dot(m, m) - r * r;
    // Starts outside and heads away, so both roots lie behind the origin.
    if (cc > 0.0f && b > 0.0f) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;  // starts inside: no hit, as a ray from within a volume sees nothing
    return t;
}

std::optional<float> rayCapsule(const Ray& ray, const WorldShape& cap) {
    std::optional<float> best = raySphere(ray, cap.a, cap.radius);
    auto keep = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    keep(raySphere(ray, cap.b, cap.radius));
    // The cylinder between the end caps.
    const glm::vec3 axis = cap.b - cap.a;
    const float len2 = glm::dot(axis, axis);
    if (len2 < 1e-12f) return best;
    const glm::vec3 n = axis / std::sqrt(len2);
    const glm::vec3 m = ray.origin - cap.a;
    const glm::vec3 dPerp = ray.direction - n * glm::dot(ray.direction, n);
    const glm::vec3 mPerp = m - n * glm::dot(m, n);
    const float a = glm::dot(dPerp, dPerp);
    // A ray along the axis never crosses the side, so the caps alone decide.
    if (a < 1e-12f) return best;
    const float b = glm::dot(mPerp, dPerp);
    const float c = glm::dot(mPerp, mPerp) - cap.radius * cap.radius;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return best;
    // Unlike in raySphere(), the direction has lost its part along the axis and is not unit, so a
    // stays in the formula.
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f) return best;
    const float along = glm::dot(m + ray.direction * t, n);
    // The equation describes an endless cylinder; a hit counts only where it falls between the two
    // segment ends.
    if (along >= 0.0f && along * along <= len2) keep(t);
    return best;
}

std::optional<float> rayBox(const Ray& ray, const WorldShape& box) {
    const glm::vec3 m = ray.origin - box.a;
    float tMin = 0.0f, tMax = 1e30f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(m, box.axes[i]);
        const float d = glm::dot(ray.direction, box.axes[i]);
        if (std::fabs(o) > box.half[i]) inside = false;
        // Parallel to this pair of faces: the ray is between them for its whole length or never,
        // and dividing by d would be meaningless.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > box.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-box.half[i] - o) / d, t2 = (box.half[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // Keeps the latest entry and the earliest exit over the three pairs of faces; entering one
        // after leaving another is a miss. As tMin starts at 0, a box wholly behind the origin
        // misses too.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    // Starting inside gives no hit, the same rule as in raySphere().
    if (inside) return std::nullopt;
    return tMin;
}

}  // namespace

bool shapesOverlap(const WorldShape& s, const WorldShape& t) {
    if (isRound(s) && isRound(t)) {
        // Both sides are squared, which spares a square root.
        const float r = s.radius + t.radius;
        return segmentDistance2(s.a, s.b, t.a, t.b) <= r * r;
    }
    if (isRound(s)) return roundOverlapsBox(s, t);
    if (isRound(t)) return roundOverlapsBox(t, s);
    return boxesOverlap(s, t);
}

std::optional<float> rayDistance(const Ray& ray, const WorldShape& shape) {
    switch (shape.kind) {
        case WorldShape::Kind::Sphere: return raySphere(ray, shape.a, shape.radius);
        case WorldShape::Kind::Capsule: return rayCapsule(ray, shape);
        case WorldShape::Kind::Box: return rayBox(ray, shape);
    }
    return std::nullopt;
}

}  // namespace tb
