#pragma once
// A model as read from a glTF file: flat-shaded triangles with a colour each,
// skinned to joints (nodes of the file's tree), and the file's animations as
// clips of keyed tracks. Faces +z with +y up, metres.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tb {

// The scene shader's bone palette holds this many joints.
constexpr int kMaxJoints = 24;

struct SkinVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    glm::vec4 joints;  // indices into the palette, as floats
    glm::vec4 weights;
};

struct ModelNode {
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

enum class TrackPath { Translation, Rotation, Scale };

struct Track {
    int node = 0;
    TrackPath path = TrackPath::Rotation;
    bool step = false;
    std::vector<float> times;       // from 0, rising
    std::vector<glm::vec4> values;  // xyz, or a quaternion as xyzw
};

struct Clip {
    std::string name;
    float length = 0.0f;
    std::vector<Track> tracks;
};

struct ModelData {
    std::vector<SkinVertex> vertices;  // three a triangle
    std::vector<ModelNode> nodes;
    std::vector<int> order;   // every node, parents before children
    std::vector<int> joints;  // palette entry -> node (none: the mesh's node alone moves it)
    int meshNode = -1;
    std::vector<glm::mat4> inverseBind;
    std::vector<Clip> clips;
    glm::vec3 boxMin{0.0f}, boxMax{0.0f};  // at rest

    // The clip's index, or -1.
    int clip(std::string_view name) const {
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace tb
