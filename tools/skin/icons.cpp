/*
 * Describes small icons as signed distances: negative inside the shape, zero on its edge, positive
 * outside. The helpers each measure one primitive, and iconDistance picks an icon by name and
 * joins primitives, with min for a union, max for an intersection and max with a negated distance
 * to cut a hole. Coordinates are centred on the origin, y grows downwards, and the shapes stay
 * within one unit of it on each axis. Nothing is stored between calls, so points can be evaluated
 * in any order.
 */
#include "icons.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace tb::skin {

namespace {

using glm::vec2;

// `half` holds half extents. Outside, the positive parts of q give the distance to the nearest
// edge or corner; inside, the larger (negative) component gives the depth. At the centre of a
// pause bar, q is (-0.13, -0.5), so the result is -0.13.
float box(vec2 p, vec2 center, vec2 half) {
    const vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
}

// `width` is the radius of the stroke, so the line is twice as thick and has round ends. The ends
// must differ, or the projection divides by zero.
float segment(vec2 p, vec2 a, vec2 b, float width) {
    const vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}

// A convex triangle as the largest of its edges' signed distances.
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    float d = -1e9f;
    const vec2 pts[3] = {a, b, c};
    const vec2 centre = (a + b + c) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const vec2 e0 = pts[i], e1 = pts[(i + 1) % 3];
        vec2 n = glm::normalize(vec2(e1.y - e0.y, e0.x - e1.x));
        // Turning each normal away from the centroid lets callers list the corners in either
        // winding.
        if (glm::dot(n, centre - e0) > 0) n = -n;
        d = std::max(d, glm::dot(p - e0, n));
    }
    return d;
}

// The cone's tip at x -0.4 lies inside the box, which reaches x -0.32, so the two join without a
// notch.
float speaker(vec2 p) {
    return std::min(box(p, {-0.45f, 0.0f}, {0.13f, 0.18f}),
                    triangle(p, {-0.4f, 0.0f}, {-0.05f, -0.45f}, {-0.05f, 0.45f}));
}

// Close to the distance for a flat ellipse, exact on its rim: enough for
// an edge one pixel wide.
float ellipse(vec2 p, vec2 centre, vec2 radii) {
    // Scaling by the smaller radius understates distances along the longer axis. For radii 0.55
    // and 0.2, a point 0.1 above the top gives 0.1, but one 0.1 past the side gives about 0.036.
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// A ring `width` thick to either side of `radius`, kept only from minX rightwards: left of it the
// result is always positive.
float arc(vec2 p, vec2 centre, float radius, float width, float minX) {
    const float d = std::abs(glm::length(p - centre) - radius) - width;
    return p.x < minX ? std::max(d, minX - p.x) : d;
}

// A phone turned a little to the left, with an arrow showing the turn.
float tilt(vec2 p) {
    const float c = std::cos(-0.35f), s = std::sin(-0.35f);
    // The sample point is rotated instead of the phone, so the frame and dot can be measured
    // upright.
    const vec2 q(c * p.x - s * p.y, s * p.x + c * p.y);
    const float phone = std::abs(box(q, {0, 0}, {0.26f, 0.48f})) - 0.07f;  // its frame
    const float screenDot = glm::length(q - vec2(0, 0.32f)) - 0.06f;
    const float turn = arc(p, {0, 0}, 0.72f, 0.05f, 0.25f);
    // The second term of the max keeps only the part of the arc where y is above -0.1.
    return std::min({phone, screenDot, std::max(turn, -p.y - 0.1f)});
}

}  // namespace

float iconDistance(std::string_view name, vec2 p) {
    if (name == "pause") return std::min(box(p, {-0.28f, 0}, {0.13f, 0.5f}), box(p, {0.28f, 0}, {0.13f, 0.5f}));
    if (name == "play") return triangle(p, {-0.35f, -0.5f}, {-0.35f, 0.5f}, {0.5f, 0.0f});
    if (name == "skip")
        return std::min(triangle(p, {-0.6f, -0.45f}, {-0.6f, 0.45f}, {0.0f, 0.0f}),
                        triangle(p, {0.0f, -0.45f}, {0.0f, 0.45f}, {0.6f, 0.0f}));
    if (name == "sound")
        return std::min({speaker(p), arc(p, {-0.05f, 0}, 0.3f, 0.06f, 0.1f), arc(p, {-0.05f, 0}, 0.55f, 0.06f, 0.2f)});
    if (name == "mute")
        return std::min({speaker(p), segment(p, {0.15f, -0.25f}, {0.55f, 0.25f}, 0.07f),
                         segment(p, {0.15f, 0.25f}, {0.55f, -0.25f}, 0.07f)});
    if (name == "close")
        return std::min(segment(p, {-0.45f, -0.45f}, {0.45f, 0.45f}, 0.12f),
                        segment(p, {-0.45f, 0.45f}, {0.45f, -0.45f}, 0.12f));
    if (name == "check")
        return std::min(segment(p, {-0.5f, 0.0f}, {-0.15f, 0.38f}, 0.11f),
                        segment(p, {-0.15f, 0.38f}, {0.5f, -0.4f}, 0.11f));
    // The roof's base and the top of the walls both lie at y -0.02; moving one alone opens a gap
    // or an overlap.
    if (name == "home")
        return std::min(triangle(p, {-0.62f, -0.02f}, {0.62f, -0.02f}, {0.0f, -0.6f}),
                        box(p, {0.0f, 0.28f}, {0.4f, 0.3f}));
    if (name == "restart") {
        const float ring = std::abs(glm::length(p) - 0.42f) - 0.1f;
        const float gap = box(p, {0.3f, -0.3f}, {0.28f, 0.28f});  // the open quarter, top right
        // The arrowhead's base is centred on y -0.42, the ring's radius, so it sits on the upper
        // end left by the gap and points right.
        return std::min(std::max(ring, -gap), triangle(p, {0.05f, -0.72f}, {0.05f, -0.12f}, {0.45f, -0.42f}));
    }
    if (name == "back")
        return std::min({segment(p, {-0.5f, 0}, {0.5f, 0}, 0.1f), segment(p, {-0.5f, 0}, {-0.1f, -0.4f}, 0.1f),
                         segment(p, {-0.5f, 0}, {-0.1f, 0.4f}, 0.1f)});
    if (name == "dive")  // an arrow down (y grows downwards)
        return std::min({segment(p, {0, -0.5f}, {0, 0.5f}, 0.1f), segment(p, {0, 0.5f}, {-0.4f, 0.1f}, 0.1f),
                         segment(p, {0, 0.5f}, {0.4f, 0.1f}, 0.1f)});
    if (name == "surface")  // an arrow up
        return std::min({segment(p, {0, 0.5f}, {0, -0.5f}, 0.1f), segment(p, {0, -0.5f}, {-0.4f, -0.1f}, 0.1f),
                         segment(p, {0, -0.5f}, {0.4f, -0.1f}, 0.1f)});
    if (name == "camera")
        return std::min(std::max(box(p, {0, 0.08f}, {0.6f, 0.38f}), -(glm::length(p - vec2(0, 0.08f)) - 0.2f)),
                        box(p, {0, -0.38f}, {0.2f, 0.1f}));
    if (name == "swimmer") {  // a head and waving arms above a wave
        // This measures the vertical offset from a sine curve, not the true distance, so the band
        // gets thinner where the curve is steep. The second term ends it at x 0.72 on both sides.
        const float wave =
            std::max(std::abs(p.y - 0.32f - 0.08f * std::sin(p.x * 9.0f)) - 0.07f, std::abs(p.x) - 0.72f);
        return std::min({glm::length(p - vec2(0.0f, -0.22f)) - 0.17f,
                         segment(p, {-0.12f, 0.05f}, {-0.45f, -0.45f}, 0.07f),
                         segment(p, {0.12f, 0.05f}, {0.45f, -0.45f}, 0.07f), box(p, {0, 0.08f}, {0.16f, 0.1f}), wave});
    }
    if (name == "shark")  // side on, nose to the right: body, tail, back fin
        return std::min({ellipse(p, {0.05f, 0.05f}, {0.55f, 0.2f}),
                         triangle(p, {-0.4f, 0.05f}, {-0.8f, -0.32f}, {-0.8f, 0.38f}),
                         triangle(p, {-0.15f, -0.08f}, {0.2f, -0.08f}, {-0.1f, -0.48f})});
    if (name == "crocodile")  // long and low: body, snout, tail, two legs
        return std::min({ellipse(p, {-0.05f, 0.05f}, {0.55f, 0.15f}), box(p, {0.6f, 0.08f}, {0.28f, 0.06f}),
                         triangle(p, {-0.5f, -0.02f}, {-0.98f, 0.1f}, {-0.5f, 0.16f}),
                         box(p, {-0.25f, 0.25f}, {0.05f, 0.1f}), box(p, {0.25f, 0.25f}, {0.05f, 0.1f})});
    if (name == "wheel") {  // a steering wheel: rim, hub and three spokes
        const float rim = std::abs(glm::length(p) - 0.55f) - 0.09f;
        // The horizontal segment runs through the hub and makes two spokes; the third goes down.
        return std::min({rim, glm::length(p) - 0.15f, segment(p, {-0.55f, 0}, {0.55f, 0}, 0.07f),
                         segment(p, {0, 0}, {0, 0.55f}, 0.07f)});
    }
    if (name == "tilt") return tilt(p);
    if (name == "pad")  // four arrows round a middle: on-screen buttons
        return std::min({triangle(p, {0, -0.75f}, {-0.25f, -0.35f}, {0.25f, -0.35f}),
                         triangle(p, {0, 0.75f}, {-0.25f, 0.35f}, {0.25f, 0.35f}),
                         triangle(p, {-0.75f, 0}, {-0.35f, -0.25f}, {-0.35f, 0.25f}),
                         triangle(p, {0.75f, 0}, {0.35f, -0.25f}, {0.35f, 0.25f}), glm::length(p) - 0.14f});
    // An unknown name counts as outside at every point, so it yields an empty shape, not an error.
    return 1.0f;
}

// The match is exact and case-sensitive. This list repeats the names tested in iconDistance, so a
// new icon has to be added in both places.
bool knownIcon(std::string_view name) {
    static constexpr std::string_view kNames[] = {"pause",     "play",    "skip",   "sound",   "mute",
                                                  "close",     "check",   "home",   "restart", "back",
                                                  "dive",      "surface", "camera", "swimmer", "shark",
                                                  "crocodile", "wheel",   "tilt",   "pad"};
    for (std::string_view n : kNames)
        if (n == name) return true;
    return false;
}

}  // namespace tb::skin
