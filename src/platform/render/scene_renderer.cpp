/*
 * Draws the 3D scene from the main camera in a fixed order: sea floor, objects, sky, light shafts,
 * water, particles, then models that show through the water. The solid passes write depth; the
 * later blended ones only test against it. The object pass also gathers what later steps need:
 * occluder boxes for the UI, emitters for the particle batch and the models to draw again. Meshes
 * are loaded on first use and cached by name, and the shader set is picked each frame by the side
 * of the surface the eye is on.
 */
#include "platform/render/scene_renderer.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/fx/particle_emitter.h"
#include "platform/model/model_library.h"
#include "platform/render/scene_geometry.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/shapes.h"
#include "platform/render/view_cull.h"
#include "platform/ui/mesh_renderer.h"

#if __has_include("platform/view/camera.h")
#include "platform/view/camera.h"
#define TB_RENDER_HAS_CAMERA 1
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tb {

namespace {

// The floor is built for a surface at y 0; draw() moves it to the real water level.
constexpr float kFloorDepth = 30.0f;

// A turned box, its rest extent grown by half for the clips that bend a
// model beyond it (a beating tail, a reaching arm), tested as the box around it.
bool mayBeSeen(const glm::mat4& vp, const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half) {
    // The columns of this matrix are the box's own axes in world space.
    const glm::mat3 turn = glm::mat3_cast(rotation);
    const glm::vec3 grown = half * 1.5f;
    glm::vec3 reach(0.0f);
    // Adding the absolute axes gives the upright box around the turned one. Half sizes of 1 grow
    // to 1.5, and a turn of 45 degrees about y then gives a reach of about 2.12, 1.5, 2.12.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis] * grown[axis]);
    return boxMayBeSeen(vp, centre - reach, centre + reach);
}

}  // namespace

float waterLevelOf(const World& world) {
    const GameObject* water = world.find("Water");
    return water ? water->position().y : 0.0f;
}

// The scene pass and the UI both build their view here, so labels land on the objects they belong
// to as long as both pass the same aspect and water level.
SceneView mainCameraView(const World& world, float aspect, float waterY) {
    SceneView v;
    // These stand when there is no tagged camera, or when it carries no Camera component.
    float fov = 60.0f, nearPlane = 0.3f, farPlane = 1000.0f;
    if (const GameObject* cam = world.findWithTag("MainCamera")) {
#ifdef TB_RENDER_HAS_CAMERA
        if (const Camera* c = cam->getComponent<Camera>()) {
            fov = c->fieldOfView;
            nearPlane = c->nearClipPlane;
            farPlane = c->farClipPlane;
        }
#endif
        v.eye = cam->position();
        v.view = glm::lookAtLH(v.eye, v.eye + cam->forward(), cam->up());
    } else {
        // Three units under the surface, looking forward and slightly down: 3 lower over a
        // distance of 18.
        v.eye = glm::vec3(0.0f, waterY - 3.0f, -12.0f);
        v.view = glm::lookAtLH(v.eye, glm::vec3(0.0f, waterY - 6.0f, 6.0f), glm::vec3(0, 1, 0));
    }
    // The field of view is vertical and kept in degrees. The projection is left-handed like the
    // view above, with depth from -1 to 1 as GL expects by default.
    v.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
    return v;
}

// Builds the fixed geometry and both shader sets up front. When a shader fails, ok_ ends up false
// and draw() returns at once, so nothing later has to check for a missing shader.
SceneRenderer::SceneRenderer(const GlApi& gl, Log& log, ModelLibrary& models)
    : gl_(gl), log_(log), library_(models), particles_(gl) {
    floor_ = std::make_unique<GpuMesh>(gl, seaFloorVertices(kFloorDepth));
    const Grid grid = waterGrid();
    waterGrid_ = std::make_unique<GpuMesh>(gl, grid.vertices, grid.indices);
    // The grid itself is local, so its blocks are kept here for drawWater() to cull by.
    waterChunks_ = grid.chunks;
    shafts_ = std::make_unique<GpuMesh>(gl, lightShaftVertices());
    // The sky has no vertex data, but a core profile still wants a vertex array bound to draw.
    gl_.GenVertexArrays(1, &emptyVao_);
    // Index 0 is under and 1 above, as draw() picks them. If the first set fails, the second is
    // not built.
    ok_ = buildShaders(shaders::EyeSide::Under, sides_[0]) && buildShaders(shaders::EyeSide::Above, sides_[1]);
    // Checked even when the scene shaders failed, so both errors reach the log; it can only turn
    // ok_ off.
    if (!particles_.ok()) {
        log_.errorf("particle shader: {}", particles_.shader().error());
        ok_ = false;
    }
}

bool SceneRenderer::buildShaders(shaders::EyeSide side, SideShaders& s) {
    s.object =
        std::make_unique<Shader>(gl_, shaders::objectVertex(side).c_str(), shaders::objectFragment(side).c_str());
    s.sky = std::make_unique<Shader>(gl_, shaders::skyVertex().c_str(), shaders::skyFragment(side).c_str());
    s.water = std::make_unique<Shader>(gl_, shaders::waterVertex(side).c_str(), shaders::waterFragment().c_str());
    s.shaft = std::make_unique<Shader>(gl_, shaders::shaftVertex().c_str(), shaders::shaftFragment(side).c_str());
    // Stops at the first shader that failed, so the log shows one error per set.
    for (const Shader* shader : {s.object.get(), s.sky.get(), s.water.get(), s.shaft.get()})
        if (!shader->ok()) {
            log_.errorf("scene shader: {}", shader->error());
            return false;
        }
    return true;
}

SceneRenderer::~SceneRenderer() {
    // The vertex array is a bare GL name, so it is deleted by hand, while the GL context is still
    // current.
    if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
}

// Returns the built-in shape from the cache, or builds it on first use. Entries of a std::map keep
// their address as others are added, so the pointers held in shownThrough_ stay good while more
// models load during the frame.
const SceneRenderer::LoadedModel* SceneRenderer::shape(const std::string& name) {
    if (auto it = models_.find(name); it != models_.end()) return &it->second;
    const std::vector<MeshVertex> vertices = buildShape(name);
    if (vertices.empty()) {
        // The set makes this log once per name, though the object asks again every frame.
        if (unknownModels_.insert(name).second) log_.errorf("no model named \"{}\"", name);
        return nullptr;
    }
    LoadedModel& loaded = models_[name];
    loaded.mesh = std::make_unique<GpuMesh>(gl_, vertices);
    // The box is taken to be the unit cube about the origin, not measured from the vertices:
    // centre 0, half size 0.5.
    const glm::vec3 lo(-0.5f), hi(0.5f);
    loaded.centre = (lo + hi) * 0.5f;
    loaded.half = (hi - lo) * 0.5f;
    return &loaded;
}

// A model file that does not load was named at its scene's load; the cube
// stands in for it, so the object is still seen.
const SceneRenderer::LoadedModel* SceneRenderer::model(const std::string& name) {
    if (!ModelLibrary::namesFile(name)) return shape(name);
    if (auto it = models_.find(name); it != models_.end()) return &it->second;
    // The entry keeps pointers to the library's data and rules, so both must stay in place as long
    // as this cache does.
    const ModelData* data = library_.find(name);
    // The cube is not stored under the file's name, so the library is asked again next time.
    if (!data) return shape("cube");
    LoadedModel& loaded = models_[name];
    loaded.data = data;
    loaded.rules = &library_.rulesFor(name);
    loaded.mesh = std::make_unique<GpuMesh>(gl_, data->vertices);
    // A model standing on its origin, from y 0 to 2, gets centre 1 and half size 1.
    loaded.centre = (data->boxMin + data->boxMax) * 0.5f;
    loaded.half = (data->boxMax - data->boxMin) * 0.5f;
    return &loaded;
}

// Fills the shared palette_ and returns a reference to it, so the result holds only until the next
// call; whoever needs it longer has to copy it. For a shape only the first entry is set, and the
// others may still belong to the model before, which is why setBones() uploads just one.
const JointPalette& SceneRenderer::poseOf(const GameObject& o, const LoadedModel& loaded) {
    if (!loaded.data) {
        palette_[0] = glm::mat4(1.0f);
        return palette_;
    }
    const ClipMixes mixes = motion_.choose(o, *loaded.data, *loaded.rules);
    poseModel(*loaded.data, mixes.data(), mixes.size(), poseScratch_, palette_);
    return palette_;
}

// A shape moves only by its placement: one identity bone is enough.
void SceneRenderer::setBones(GLint uniform, const LoadedModel& loaded, const JointPalette& palette) const {
    // A model without joints still sends one matrix, since the shader multiplies by bones in any
    // case. The shader's array has room for kMaxJoints.
    const std::size_t count = loaded.data ? std::max<std::size_t>(1, loaded.data->joints.size()) : 1;
    gl_.UniformMatrix4fv(uniform, static_cast<GLsizei>(count), GL_FALSE, glm::value_ptr(palette[0]));
}

// Makes the shader current and sets what the scene shaders share. glUniform writes to the program
// in use, so use() comes first, and callers set their own uniforms after this call.
void SceneRenderer::setEnvironment(const Shader& s, const SceneView& view, float waterY, float time) const {
    s.use();
    gl_.Uniform3fv(s.uniform("uCamPos"), 1, glm::value_ptr(view.eye));
    gl_.Uniform1f(s.uniform("uWaterY"), waterY);
    gl_.Uniform1f(s.uniform("uTime"), time);
    const glm::mat4 vp = view.projection * view.view;
    gl_.UniformMatrix4fv(s.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    setLook(s);
}

// Sends the look chosen in draw(). The sun's power falls with the square of its size: size 1 gives
// 200, size 2 gives 50, and sizes of 0.1 or less stop at 20000, so a size of 0 does not divide by
// zero.
void SceneRenderer::setLook(const Shader& s) const {
    const SceneLook& l = *look_;
    // A direction of zero length cannot be normalised, so light then comes from straight above.
    const glm::vec3 toLight =
        glm::length(l.lightDirection) > 0.0f ? glm::normalize(l.lightDirection) : glm::vec3(0, 1, 0);
    gl_.Uniform3fv(s.uniform("uLightDir"), 1, glm::value_ptr(toLight));
    gl_.Uniform3fv(s.uniform("uLightColor"), 1, glm::value_ptr(glm::vec3(l.lightColor)));
    gl_.Uniform1f(s.uniform("uAmbient"), l.ambient);
    gl_.Uniform3fv(s.uniform("uSunColor"), 1, glm::value_ptr(glm::vec3(l.sunColor)));
    // A wider disc is a lower power of the cosine.
    gl_.Uniform1f(s.uniform("uSunPower"), 200.0f / std::max(l.sunSize * l.sunSize, 0.01f));
    gl_.Uniform3fv(s.uniform("uDeepWater"), 1, glm::value_ptr(glm::vec3(l.deepWater)));
    gl_.Uniform3fv(s.uniform("uShallowWater"), 1, glm::value_ptr(glm::vec3(l.shallowWater)));
    gl_.Uniform3fv(s.uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(l.horizon)));
    gl_.Uniform3fv(s.uniform("uZenith"), 1, glm::value_ptr(glm::vec3(l.zenith)));
    gl_.Uniform3fv(s.uniform("uHaze"), 1, glm::value_ptr(glm::vec3(l.haze)));
    gl_.Uniform1f(s.uniform("uHazeDensity"), l.hazeDensity);
    gl_.Uniform2f(s.uniform("uWaves"), l.waveHeight, l.waveSpeed);
    gl_.Uniform1f(s.uniform("uFlash"), std::clamp(l.flash, 0.0f, 1.0f));
}

void SceneRenderer::draw(const World& world, float time, float aspect, PassClock* passes) {
    if (!ok_) return;
    const float waterY = waterLevelOf(world);
    const GameObject* water = world.find("Water");
    const SceneLook* look = water ? water->getComponent<SceneLook>() : nullptr;
    // A switched-off look counts as none. The pointer may lead into the world's own object, so it
    // is chosen anew each frame.
    look_ = look && look->enabled() ? look : &defaultLook_;
    const SceneView view = mainCameraView(world, aspect, waterY);
    // An eye exactly at the water level counts as above.
    const bool under = view.eye.y < waterY;
    shaders_ = &sides_[under ? 0 : 1];

    // The state is set in full here, because the previous frame ended with the depth test off and
    // the UI has drawn since.
    gl_.Enable(GL_DEPTH_TEST);
    // Equal depths must pass: drawShownThrough() draws models again at the very depth they wrote.
    gl_.DepthFunc(GL_LEQUAL);
    // Both sides of a surface are drawn; the object shader turns the normal towards the eye.
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);

    setEnvironment(*shaders_->object, view, waterY, time);
    const glm::mat4 identity(1.0f);
    const glm::mat4 floorModel = glm::translate(identity, glm::vec3(0, waterY, 0));
    gl_.UniformMatrix4fv(shaders_->object->uniform("uModel"), 1, GL_FALSE, glm::value_ptr(floorModel));
    // The floor goes through the skinned object shader, so it needs an identity bone to stay as
    // built.
    gl_.UniformMatrix4fv(shaders_->object->uniform("uBones"), 1, GL_FALSE, glm::value_ptr(identity));
    const glm::vec4 white(1.0f);
    gl_.Uniform4fv(shaders_->object->uniform("uTint"), 1, glm::value_ptr(white));
    const glm::vec4 noRim(0.0f);
    gl_.Uniform4fv(shaders_->object->uniform("uRim"), 1, glm::value_ptr(noRim));
    // From above, the floor lies behind thirty metres of fogged water and the
    // surface over it (under 1% of its colour comes through): not drawn, the
    // sky's water colour shows there instead.
    if (under) floor_->draw();
    markPass(passes, "floor");
    // Relies on the object shader still being current, with its environment set above for the
    // floor.
    drawObjects(world, view, waterY, time);
    markPass(passes, "objects");

    // The sky last of the solid things, so the depth test leaves it only the
    // pixels nothing else covers.
    setEnvironment(*shaders_->sky, view, waterY, time);
    const glm::mat4 inv = glm::inverse(view.projection * view.view);
    gl_.UniformMatrix4fv(shaders_->sky->uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    // The sky lies just short of the far plane. If it wrote its depth, water farther out than that
    // would be rejected.
    gl_.DepthMask(GL_FALSE);
    gl_.BindVertexArray(emptyVao_);
    // Three vertices without attributes; the shader makes a triangle covering the screen from
    // their indices.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    markPass(passes, "sky");

    gl_.Enable(GL_BLEND);
    // From here on depth is tested but not written, so blended things do not cut holes in each
    // other.
    gl_.DepthMask(GL_FALSE);
    if (under) {
        // Shafts only add light, so the order of the ribbons does not matter.
        gl_.BlendFunc(GL_ONE, GL_ONE);
        setEnvironment(*shaders_->shaft, view, waterY, time);
        // The shaft shader has no model matrix, so the lift to the water level goes into
        // uViewProj. This must come after setEnvironment(), which writes the plain one.
        const glm::mat4 vp = view.projection * view.view * glm::translate(identity, glm::vec3(0, waterY, 0));
        gl_.UniformMatrix4fv(shaders_->shaft->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
        shafts_->draw();
        markPass(passes, "shafts");
    }
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawWater(view, waterY, time);
    markPass(passes, "water");
    particles_.draw(emitters_, view.view, view.projection * view.view);
    markPass(passes, "particles");
    if (!shownThrough_.empty()) {
        // The water pass made its own shader current, so the object shader has to be set again.
        setEnvironment(*shaders_->object, view, waterY, time);
        drawShownThrough();
    }
    // glClear obeys the depth mask: left off, the next depth clear would do nothing.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_DEPTH_TEST);
}

// Walks the world once, drawing meshes and gathering the occluders, emitters and models to show
// through. The lists are emptied first and stay filled after the frame, since the particles, the
// second drawing and the UI read them later.
void SceneRenderer::drawObjects(const World& world, const SceneView& view, float waterY, float time) {
    (void)waterY;
    const glm::mat4 vp = view.projection * view.view;
    const Shader& shader = *shaders_->object;
    const GLint uModel = shader.uniform("uModel"), uBones = shader.uniform("uBones"), uTint = shader.uniform("uTint");
    const GLint uRim = shader.uniform("uRim");
    // Each animated model's clips are chosen between this call and endFrame(), also for those out
    // of view.
    motion_.beginFrame(time);
    occluders_.clear();
    emitters_.clear();
    shownThrough_.clear();
    world.forEachObject([&](GameObject& o) {
        // Emitters are taken before the mesh checks, so an object may have particles without a
        // mesh.
        if (!o.activeInHierarchy()) return;
        if (const ParticleEmitter* e = o.getComponent<ParticleEmitter>();
            e && e->enabled() && !e->sim().particles().empty())
            emitters_.push_back(e);
        const MeshRenderer* mr = o.getComponent<MeshRenderer>();
        if (!mr || !mr->enabled() || mr->mesh.empty()) return;
        const LoadedModel* loaded = model(mr->mesh);
        if (!loaded) return;
        const glm::vec3 position = o.position(), scale = o.lossyScale();
        const glm::quat rotation = o.rotation();
        const glm::mat4 m =
            glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
        // The box's centre takes the same scale, turn and move as the mesh: centre y 1, scale 2
        // and position y 5 give 7. Occluders are added before the view test, so boxes out of view
        // are included.
        const glm::vec3 centre = position + rotation * (scale * loaded->centre);
        // Mostly solid things hide the labels behind them; glassy ones do not.
        if (mr->occludes && mr->color.a >= 0.5f) occluders_.add(centre, rotation, scale * loaded->half);
        // Wholly out of view: not drawn (a software GL would shade all its
        // vertices). Its clips still run, so it moves on as it comes back.
        if (!mayBeSeen(vp, centre, rotation, scale * loaded->half)) {
            if (loaded->data) motion_.choose(o, *loaded->data, *loaded->rules);
            return;
        }
        const JointPalette& bones = poseOf(o, *loaded);
        gl_.UniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(m));
        setBones(uBones, *loaded, bones);
        gl_.Uniform4fv(uTint, 1, glm::value_ptr(mr->color));
        gl_.Uniform4fv(uRim, 1, glm::value_ptr(mr->rimColor));
        // The bones are copied, because the next object overwrites the palette. The amount shown
        // through replaces the colour's own alpha: 0.3 blends the second drawing in at 30%.
        if (mr->showThrough > 0.0f)
            shownThrough_.push_back(
                {loaded, m, bones, glm::vec4(glm::vec3(mr->color), std::min(mr->showThrough, 1.0f)), mr->rimColor});
        if (mr->color.a < 1.0f) {
            gl_.Enable(GL_BLEND);
            gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        loaded->mesh->draw();
        // Off again, so the next opaque model is drawn solid.
        gl_.Disable(GL_BLEND);
    });
    motion_.endFrame();
}

// Over the water, at the depth the model itself wrote (so only where it is
// the nearest solid thing), blended by how much it shows through.
void SceneRenderer::drawShownThrough() {
    const Shader& shader = *shaders_->object;
    const GLint uModel = shader.uniform("uModel"), uBones = shader.uniform("uBones"), uTint = shader.uniform("uTint");
    const GLint uRim = shader.uniform("uRim");
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ShownThrough& s : shownThrough_) {
        // Placement and bones are those of the first drawing, so the depths come out equal and
        // pass the test.
        gl_.UniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(s.placement));
        setBones(uBones, *s.model, s.bones);
        gl_.Uniform4fv(uTint, 1, glm::value_ptr(s.tint));
        gl_.Uniform4fv(uRim, 1, glm::value_ptr(s.rim));
        s.model->mesh->draw();
    }
}

void SceneRenderer::drawWater(const SceneView& view, float waterY, float time) {
    setEnvironment(*shaders_->water, view, waterY, time);
    // The grid follows the camera in whole cells so its waves do not swim.
    const glm::vec2 offset(std::floor(view.eye.x / 5.0f) * 5.0f, std::floor(view.eye.z / 5.0f) * 5.0f);
    gl_.Uniform2f(shaders_->water->uniform("uOffset"), offset.x, offset.y);
    // Waves and the clamp near the eye keep the surface within half a metre
    // of a calm sea's height, times the look's wave height.
    const float reach = 0.5f * std::max(1.0f, look_->waveHeight);
    const glm::mat4 vp = view.projection * view.view;
    for (const GridChunk& chunk : waterChunks_) {
        // Blocks are stored about the origin, so they are shifted as the shader shifts the
        // vertices. The y of a block's extent is the world's z.
        const glm::vec3 min(chunk.min.x + offset.x, waterY - reach, chunk.min.y + offset.y);
        const glm::vec3 max(chunk.max.x + offset.x, waterY + reach, chunk.max.y + offset.y);
        if (boxMayBeSeen(vp, min, max)) waterGrid_->drawIndices(chunk.firstIndex, chunk.indexCount);
    }
}

}  // namespace tb
