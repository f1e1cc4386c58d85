#include "platform/fx/school.h"

#include "platform/core/engine_services.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"
#include "platform/ui/mesh_renderer.h"

#include <string>

#include <cmath>

namespace tb {

glm::vec3 schoolPlace(int k, int count, float spread, glm::vec3 jitter) {
    // Alternating sides, each pair a little further back, so none swims
    // inside the fish or ahead of it.
    const float side = (k % 2 == 0) ? 1.0f : -1.0f;
    const int pair = k / 2, pairs = (count + 1) / 2;  // whole pairs: the two of a pair share a row
    const float row = static_cast<float>(pair + 1) / static_cast<float>(pairs + 1);
    const float x = side * spread * (0.45f + 0.4f * jitter.x);
    const float y = spread * 0.35f * (jitter.y * 2.0f - 1.0f);
    const float z = -spread * (0.3f + 0.9f * row + 0.2f * jitter.z);
    return {x, y, z};
}

void School::describe(ScriptClass<School>& c) {
    c.field("count", &School::count)
        .field("spread", &School::spread)
        .field("sway", &School::sway)
        .field("sizeFrom", &School::sizeFrom)
        .field("sizeTo", &School::sizeTo)
        .field("seed", &School::seed);
}

float School::uniform() {
    // The school's own xorshift: the game's random source is never drawn on.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

void School::start() {
    if (engine().options().headless || count <= 0) return;
    state_ = static_cast<std::uint32_t>(seed) * 2654435761u + gameObject().id().index;
    if (state_ == 0) state_ = 0x9e3779b9u;
    makeFollowers();
}

void School::makeFollowers() {
    GameObject& fish = gameObject();
    const MeshRenderer* look = fish.getComponent<MeshRenderer>();
    const ClassInfo* cls = engine().registry().find(MeshRenderer::className());
    if (!look || !cls) return;
    World& world = engine().world();
    followers_.reserve(static_cast<std::size_t>(count));
    places_.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        GameObject& f = world.createObject("Follower " + std::to_string(k), &fish);
        Place p;
        p.home = schoolPlace(k, count, spread, glm::vec3(uniform(), uniform(), uniform()));
        p.phase = uniform() * 6.2831853f;
        const float size = sizeFrom + (sizeTo - sizeFrom) * uniform();
        f.localPosition() = p.home;
        f.localScale() = glm::vec3(size);
        auto& model = dynamic_cast<MeshRenderer&>(world.addComponent(f, *cls));
        model.mesh = look->mesh;
        model.color = look->color;
        followers_.push_back(f.ref());
        places_.push_back(p);
    }
}

// Each follower drifts about its place at its own beat, so the school
// breathes instead of moving as one rigid piece.
void School::lateUpdate() {
    if (followers_.empty()) return;
    const float t = static_cast<float>(engine().clock().time());
    for (std::size_t k = 0; k < followers_.size(); ++k) {
        GameObject* f = followers_[k].tryGet();
        if (!f) continue;
        const Place& p = places_[k];
        f->localPosition() =
            p.home + glm::vec3(std::sin(t * 1.3f + p.phase), 0.6f * std::sin(t * 0.9f + p.phase * 1.7f),
                               0.5f * std::sin(t * 1.1f + p.phase * 0.6f)) *
                         sway;
    }
}

}  // namespace tb
