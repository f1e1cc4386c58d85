/*
 * Picks a symbol from the words of a sprite's name and describes it as a signed distance.
 * iconFor() splits the name and returns the first symbol whose words match; iconDistance() then
 * puts that symbol together from the small shape functions. Shapes combine by arithmetic: std::min
 * joins them, and std::max with a negated distance cuts one out of the other. Nothing here keeps
 * state, so each point can be evaluated on its own.
 */
#include "platform/render/sprite_icons.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace tb {

namespace {

using glm::vec2;

// Runs of letters in lower case; other characters only separate, so "hud_sound_on2" gives hud,
// sound, on and a last empty word. The list starts with one empty word, so w[0] exists even for an
// empty name.
std::vector<std::string> wordsOf(std::string_view name) {
    std::vector<std::string> words(1);
    for (char c : name) {
        if (std::isalpha(static_cast<unsigned char>(c))) words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty()) words.emplace_back();
    }
    return words;
}

float box(vec2 p, vec2 center, vec2 half) {
    // q is how far p lies past the half size on each axis. Outside, the first term is the distance
    // to the nearest edge or corner; inside, that term is 0 and the second gives the nearest edge
    // as a negative. The centre of a box with half size 0.13 by 0.5 returns -0.13.
    const vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
}

float segment(vec2 p, vec2 a, vec2 b, float width) {
    const vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point between a and b, which rounds the ends. The two must
    // differ, or this is zero divided by zero. `width` is half the stroke's thickness.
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
        // Turned away from the centre, so the corners may come in either winding order.
        if (glm::dot(n, centre - e0) > 0) n = -n;
        d = std::max(d, glm::dot(p - e0, n));
    }
    return d;
}

float speaker(vec2 p) {
    // The box and the cone overlap from x -0.4 to -0.32, so no seam shows between them.
    return std::min(box(p, {-0.45f, 0.0f}, {0.13f, 0.18f}),
                    triangle(p, {-0.4f, 0.0f}, {-0.05f, -0.45f}, {-0.05f, 0.45f}));
}

// Close to the distance for a flat ellipse, exact on its rim: enough for
// an edge one pixel wide.
float ellipse(vec2 p, vec2 centre, vec2 radii) {
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float arc(vec2 p, vec2 centre, float radius, float width, float minX) {
    const float d = std::abs(glm::length(p - centre) - radius) - width;
    // Cuts the ring off left of minX. With centre x -0.05, radius 0.3, width 0.06 and minX 0.1,
    // the ring's leftmost point (-0.35, 0) has d = -0.06, but 0.1 + 0.35 = 0.45 wins and puts it
    // outside.
    return p.x < minX ? std::max(d, minX - p.x) : d;
}

}  // namespace

Icon iconFor(std::string_view name) {
    const std::vector<std::string> w = wordsOf(name);
    if (w.empty() || (w[0] != "hud" && w[0] != "icon" && w[0] != "btn")) return Icon::None;
    const auto has = [&](const char* word) { return std::find(w.begin(), w.end(), word) != w.end(); };
    // Whole words are compared and the first match wins, so the order matters: "hud_sound_off" has
    // to meet the Mute test before the plain sound one, and "btn_play_menu" is Play, not Home.
    if (has("pause")) return Icon::Pause;
    if (has("mute") || (has("sound") && has("off"))) return Icon::Mute;
    if (has("sound")) return Icon::Sound;
    if (has("skip")) return Icon::Skip;
    if (has("play") || has("resume") || has("next")) return Icon::Play;
    if (has("close") || has("no")) return Icon::Close;
    if (has("yes") || has("ok")) return Icon::Check;
    if (has("home") || has("menu")) return Icon::Home;
    if (has("restart") || has("retry") || has("replay")) return Icon::Restart;
    if (has("back")) return Icon::Back;
    if (has("camera") || has("map")) return Icon::Camera;
    if (has("swimmer")) return Icon::Swimmer;
    if (has("shark")) return Icon::Shark;
    if (has("crocodile")) return Icon::Crocodile;
    if (has("dive")) return Icon::Dive;
    if (has("surface")) return Icon::Surface;
    return Icon::None;
}

float iconDistance(Icon icon, vec2 p) {
    switch (icon) {
        case Icon::Pause: return std::min(box(p, {-0.28f, 0}, {0.13f, 0.5f}), box(p, {0.28f, 0}, {0.13f, 0.5f}));
        case Icon::Play: return triangle(p, {-0.35f, -0.5f}, {-0.35f, 0.5f}, {0.5f, 0.0f});
        case Icon::Skip:
            return std::min(triangle(p, {-0.6f, -0.45f}, {-0.6f, 0.45f}, {0.0f, 0.0f}),
                            triangle(p, {0.0f, -0.45f}, {0.0f, 0.45f}, {0.6f, 0.0f}));
        case Icon::Sound:
            return std::min({speaker(p), arc(p, {-0.05f, 0}, 0.3f, 0.06f, 0.1f), arc(p, {-0.05f, 0}, 0.55f, 0.06f, 0.2f)});
        case Icon::Mute:
            return std::min({speaker(p), segment(p, {0.15f, -0.25f}, {0.55f, 0.25f}, 0.07f),
                             segment(p, {0.15f, 0.25f}, {0.55f, -0.25f}, 0.07f)});
        case Icon::Close:
            return std::min(segment(p, {-0.45f, -0.45f}, {0.45f, 0.45f}, 0.12f),
                            segment(p, {-0.45f, 0.45f}, {0.45f, -0.45f}, 0.12f));
        case Icon::Check:
            return std::min(segment(p, {-0.5f, 0.0f}, {-0.15f, 0.38f}, 0.11f),
                            segment(p, {-0.15f, 0.38f}, {0.5f, -0.4f}, 0.11f));
        case Icon::Home:
            return std::min(triangle(p, {-0.62f, -0.02f}, {0.62f, -0.02f}, {0.0f, -0.6f}),
                            box(p, {0.0f, 0.28f}, {0.4f, 0.3f}));
        case Icon::Restart: {
            const float ring = std::abs(glm::length(p) - 0.42f) - 0.1f;
            const float gap = box(p, {0.3f, -0.3f}, {0.28f, 0.28f});  // the open quarter, top right
            // Inside the gap -gap is positive and removes the ring: at (0.3, -0.3) the ring gives
            // about -0.1 but -gap is 0.28. The triangle is joined after the cut, or the gap would
            // take most of the arrowhead too.
            return std::min(std::max(ring, -gap), triangle(p, {0.05f, -0.72f}, {0.05f, -0.12f}, {0.45f, -0.42f}));
        }
        case Icon::Back:
            return std::min({segment(p, {-0.5f, 0}, {0.5f, 0}, 0.1f), segment(p, {-0.5f, 0}, {-0.1f, -0.4f}, 0.1f),
                             segment(p, {-0.5f, 0}, {-0.1f, 0.4f}, 0.1f)});
        case Icon::Dive:  // an arrow down (y grows downwards)
            return std::min({segment(p, {0, -0.5f}, {0, 0.5f}, 0.1f), segment(p, {0, 0.5f}, {-0.4f, 0.1f}, 0.1f),
                             segment(p, {0, 0.5f}, {0.4f, 0.1f}, 0.1f)});
        case Icon::Surface:  // an arrow up
            return std::min({segment(p, {0, 0.5f}, {0, -0.5f}, 0.1f), segment(p, {0, -0.5f}, {-0.4f, -0.1f}, 0.1f),
                             segment(p, {0, -0.5f}, {0.4f, -0.1f}, 0.1f)});
        case Icon::Camera:
            // The lens is a hole: at its centre the body gives -0.38 and the negated circle 0.2,
            // so the larger, 0.2, counts as outside. The small box on top dips 0.02 into the body
            // to join it.
            return std::min(std::max(box(p, {0, 0.08f}, {0.6f, 0.38f}), -(glm::length(p - vec2(0, 0.08f)) - 0.2f)),
                            box(p, {0, -0.38f}, {0.2f, 0.1f}));
        case Icon::Swimmer:
            return std::min(glm::length(p - vec2(0.0f, -0.4f)) - 0.18f, box(p, {0, 0.2f}, {0.18f, 0.35f}));
        case Icon::Shark:  // side on, nose to the right: body, tail, back fin
            return std::min({ellipse(p, {0.05f, 0.05f}, {0.55f, 0.2f}),
                             triangle(p, {-0.4f, 0.05f}, {-0.8f, -0.32f}, {-0.8f, 0.38f}),
                             triangle(p, {-0.15f, -0.08f}, {0.2f, -0.08f}, {-0.1f, -0.48f})});
        case Icon::Crocodile:  // long and low: body, snout, tail, two legs
            return std::min({ellipse(p, {-0.05f, 0.05f}, {0.55f, 0.15f}), box(p, {0.6f, 0.08f}, {0.28f, 0.06f}),
                             triangle(p, {-0.5f, -0.02f}, {-0.98f, 0.1f}, {-0.5f, 0.16f}),
                             box(p, {-0.25f, 0.25f}, {0.05f, 0.1f}), box(p, {0.25f, 0.25f}, {0.05f, 0.1f})});
        case Icon::None: break;
    }
    // Positive at every point, so None has no inside.
    return 1.0f;
}

}  // namespace tb
