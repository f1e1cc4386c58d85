#pragma once
// A few followers drawn around a fish, so one fish reads as a small school.
// They are children of the fish with its model and nothing else (no tag, no
// body, no script): the fish's own path, the one its rules walk, is
// untouched. Only a build that draws makes them; headless runs make none.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/script_class.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace tb {

class School : public Component {
public:
    static const char* className() { return "School"; }
    static void describe(ScriptClass<School>& c);

    int count = 3;          // followers
    float spread = 0.8f;    // how far they keep from the fish, in its own units
    float sway = 0.06f;     // how far each wanders about its place
    float sizeFrom = 0.6f;  // their sizes against the fish's
    float sizeTo = 0.9f;
    int seed = 1;

    const std::vector<ObjectRef>& followers() const { return followers_; }

    void start() override;
    void lateUpdate() override;

private:
    struct Place {
        glm::vec3 home{0.0f};
        float phase = 0.0f;
    };
    void makeFollowers();
    float uniform();

    std::vector<ObjectRef> followers_;
    std::vector<Place> places_;
    std::uint32_t state_ = 0x9e3779b9u;
};

// Where follower `k` of `count` keeps station behind and beside its fish
// (the fish's own axes; +z is ahead): a loose wedge, `jitter` in [0, 1)^3.
glm::vec3 schoolPlace(int k, int count, float spread, glm::vec3 jitter);

}  // namespace tb
