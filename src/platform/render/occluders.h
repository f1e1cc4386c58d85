#pragma once
// The solid boxes of the last drawn scene, for the labels and sprites that
// stand in it (TextMesh, SpriteRenderer): those are drawn over the scene by
// the UI pass, which has no depth to test against, so a label behind a wall
// asks here whether the wall is in the way.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace tb {

class Occluders {
public:
    void clear() { boxes_.clear(); }
    // A box centred at `centre` along the rotation's axes, `half` its half
    // sizes along them (a zero one makes a flat card).
    void add(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half);
    // Whether the way from the eye to the point goes in and out of a box
    // before it arrives: a point inside a box, or on its face, stays seen.
    bool hide(const glm::vec3& eye, const glm::vec3& point) const;
    std::size_t size() const { return boxes_.size(); }

private:
    struct Box {
        glm::vec3 centre;
        glm::vec3 axes[3];
        glm::vec3 half;
    };
    std::vector<Box> boxes_;
};

}  // namespace tb
