#pragma once
// The 3D water scene: sky, sea floor, light shafts, the moving water surface,
// every object that carries a MeshRenderer and every emitter's particles,
// seen from the main camera.
#include "platform/render/gl_api.h"
#include "platform/render/gpu_mesh.h"
#include "platform/model/model_pose.h"
#include "platform/render/model_motion.h"
#include "platform/render/occluders.h"
#include "platform/render/particle_batch.h"
#include "platform/render/pass_clock.h"
#include "platform/render/scene_geometry.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/shader.h"
#include "platform/view/scene_look.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tb {

class Log;
class ModelLibrary;
class GameObject;
class World;
class ParticleEmitter;

struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
};

// The object tagged "MainCamera" (its field of view when it has a Camera),
// else a view from behind the start point, just under the surface.
SceneView mainCameraView(const World& world, float aspect, float waterY);
// The surface height: an object named "Water" sets it, else 0.
float waterLevelOf(const World& world);

class SceneRenderer {
public:
    SceneRenderer(const GlApi& gl, Log& log, ModelLibrary& models);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return ok_; }
    void draw(const World& world, float time, float aspect, PassClock* passes = nullptr);
    // The solid objects of the last drawn frame, as boxes.
    const Occluders& occluders() const { return occluders_; }

private:
    // A model file's mesh (posed by its clips), or a built-in shape.
    struct LoadedModel {
        const ModelData* data = nullptr;  // null for a shape
        const ClipRules* rules = nullptr;
        std::unique_ptr<GpuMesh> mesh;
        glm::vec3 centre{0.0f}, half{0.0f};  // its box, at rest
    };
    // One set for each side of the surface the eye can be on.
    struct SideShaders {
        std::unique_ptr<Shader> object, sky, water, shaft;
    };
    bool buildShaders(shaders::EyeSide side, SideShaders& s);
    const LoadedModel* model(const std::string& name);
    const LoadedModel* shape(const std::string& name);
    const JointPalette& poseOf(const GameObject& o, const LoadedModel& loaded);
    void setBones(GLint uniform, const LoadedModel& loaded, const JointPalette& palette) const;
    void setEnvironment(const Shader& s, const SceneView& view, float waterY, float time) const;
    void setLook(const Shader& s) const;
    void drawObjects(const World& world, const SceneView& view, float waterY, float time);
    void drawWater(const SceneView& view, float waterY, float time);
    void drawShownThrough();

    // A model drawn again after the water (MeshRenderer::showThrough).
    struct ShownThrough {
        const LoadedModel* model;
        glm::mat4 placement;
        JointPalette bones;
        glm::vec4 tint, rim;
    };
    std::vector<ShownThrough> shownThrough_;  // this frame's; kept for its capacity

    const GlApi& gl_;
    Log& log_;
    ModelLibrary& library_;
    ModelMotion motion_;
    JointPalette palette_;  // the model being drawn
    PoseScratch poseScratch_;
    bool ok_ = false;
    SideShaders sides_[2];                   // under, above
    SceneLook defaultLook_;                  // for a scene whose water has no look
    const SceneLook* look_ = &defaultLook_;  // this frame's
    const SideShaders* shaders_ = nullptr;   // the eye's side this frame
    std::unique_ptr<GpuMesh> floor_, waterGrid_, shafts_;
    std::vector<GridChunk> waterChunks_;
    GLuint emptyVao_ = 0;
    std::map<std::string, LoadedModel> models_;
    Occluders occluders_;
    std::set<std::string> unknownModels_;
    ParticleBatch particles_;
    std::vector<const ParticleEmitter*> emitters_;  // this frame's, gathered with the objects
};

}  // namespace tb
