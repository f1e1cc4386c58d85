// Posing a model: the rest pose leaves it as modelled, a swim bends the tail
// more than the head, and clips mix by weight.
#include "platform/model/gltf_reader.h"
#include "platform/model/model_pose.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include <string>

namespace tb {
namespace {

class Pose : public ::testing::Test {
protected:
    void SetUp() override {
        Result<ModelData> m = readModelFile(TIDEBITE_SOURCE_DATA_DIR, "assets/models/shark0.glb");
        ASSERT_TRUE(m) << m.error();
        model = std::move(m.value());
    }
    glm::vec3 place(const SkinVertex& v) const {
        glm::mat4 skin(0.0f);
        for (int k = 0; k < 4; ++k) skin += v.weights[k] * palette[static_cast<std::size_t>(std::lround(v.joints[k]))];
        return glm::vec3(skin * glm::vec4(v.position, 1.0f));
    }
    // The largest sideways move of the vertices in a band of z.
    float sway(float zFrom, float zTo) const {
        float most = 0.0f;
        for (const SkinVertex& v : model.vertices)
            if (v.position.z >= zFrom && v.position.z <= zTo)
                most = std::max(most, std::abs(place(v).x - v.position.x));
        return most;
    }
    void pose(const std::vector<ClipMix>& mixes) { poseModel(model, mixes.data(), mixes.size(), scratch, palette); }

    ModelData model;
    PoseScratch scratch;
    JointPalette palette;
};

TEST_F(Pose, RestLeavesTheModelAsMade) {
    pose({});
    for (const SkinVertex& v : model.vertices) ASSERT_LT(glm::length(place(v) - v.position), 1e-4f);
}

TEST_F(Pose, SwimBendsTheTailMoreThanTheHead) {
    const int swim = model.clip("Swim");
    ASSERT_GE(swim, 0);
    const float length = model.clips[static_cast<std::size_t>(swim)].length;
    float head = 0.0f, tail = 0.0f;
    for (float t = 0.0f; t < length; t += length / 8.0f) {
        pose({{swim, t, 1.0f, true}});
        head = std::max(head, sway(0.6f, 2.0f));
        tail = std::max(tail, sway(-2.0f, -1.0f));
    }
    EXPECT_GT(tail, 0.25f);
    EXPECT_GT(tail, 2.0f * head);
}

TEST_F(Pose, LoopsWrapAndWeightsMix) {
    const int swim = model.clip("Swim");
    const float length = model.clips[static_cast<std::size_t>(swim)].length;
    pose({{swim, 0.3f * length, 1.0f, true}});
    const float full = sway(-2.0f, -1.0f);
    pose({{swim, 2.3f * length, 1.0f, true}});
    EXPECT_NEAR(sway(-2.0f, -1.0f), full, 1e-3f);
    // Half of a clip over the rest pose moves about half as far.
    pose({{swim, 0.3f * length, 0.5f, true}});
    EXPECT_NEAR(sway(-2.0f, -1.0f), 0.5f * full, 0.2f * full);
    // An unknown clip is the rest pose.
    pose({{99, 0.0f, 1.0f, true}});
    EXPECT_LT(sway(-3.0f, 3.0f), 1e-4f);
}

// A time that is not a number (an animator's parameter gone bad) poses the
// clip's first key instead of searching before its keys.
TEST_F(Pose, ATimeThatIsNoNumberPosesTheFirstKey) {
    const int swim = model.clip("Swim");
    ASSERT_GE(swim, 0);
    for (float t : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        pose({{swim, t, 1.0f, true}});
        pose({{swim, t, 1.0f, false}});
    }
    pose({{swim, 0.0f, 1.0f, false}});
    const JointPalette atStart = palette;
    pose({{swim, std::nanf(""), 1.0f, false}});
    for (std::size_t j = 0; j < model.joints.size(); ++j) EXPECT_EQ(palette[j], atStart[j]) << j;
}

}  // namespace
}  // namespace tb
