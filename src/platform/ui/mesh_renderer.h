#pragma once
// A 3D model on a scene object, by name (the window build makes the models in
// code: "shark0".."shark3", "swimmer_man", "swimmer_woman", "fish", "cube",
// "sphere"), tinted by `color`. Headless it only names what would be drawn.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb {

class MeshRenderer : public Component {
public:
    static const char* className() { return "MeshRenderer"; }
    static void describe(ScriptClass<MeshRenderer>& c) {
        c.field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color);
    }

    std::string mesh;
    glm::vec4 color{1.0f};
    // Set by whatever animates the model: how hard it swims and how far the
    // jaw is open, both 0 to 1.
    float swimEffort = 0.5f;
    float biteOpen = 0.0f;
};

}  // namespace tb
