#pragma once
// A 3D model on a scene object: a model file by its path under the data
// folder ("assets/models/....glb"), or a built-in shape ("cube", "sphere");
// tinted by `color`, with an optional rim of light. Headless it only names
// what would be drawn (the files are still checked at the scene's load).
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb {

class MeshRenderer : public Component {
public:
    static const char* className() { return "MeshRenderer"; }
    // A model file's clips follow the Animator or ClipPlayer on its object
    // or this many parents above (a model is often a child of the object
    // that carries its animation).
    static constexpr int kDriverLevels = 2;
    static void describe(ScriptClass<MeshRenderer>& c) {
        c.field("mesh", &MeshRenderer::mesh)
            .field("color", &MeshRenderer::color)
            .field("rimColor", &MeshRenderer::rimColor)
            .field("showThrough", &MeshRenderer::showThrough)
            .field("occludes", &MeshRenderer::occludes);
    }

    std::string mesh;
    glm::vec4 color{1.0f};
    // Light along the model's outline as the eye sees it (alpha: how strong),
    // so a model that must stand out from the water does at any depth.
    glm::vec4 rimColor{0.0f};
    // How much of the model is drawn again over the water surface in front
    // of it (0 to 1), so a model just under the surface is not washed out.
    float showThrough = 0.0f;
    // Whether it hides the labels behind it (its box does); off for a model
    // that spreads around the whole scene, whose box would hide them all.
    bool occludes = true;
};

}  // namespace tb
