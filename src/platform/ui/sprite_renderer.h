#pragma once
// A sprite standing in the 3D scene. Disabling the component hides the
// sprite and leaves its object (and the object's children) as they are.
#include "platform/core/component.h"
#include "platform/core/script_class.h"
#include "platform/ui/image.h"

#include <glm/vec4.hpp>

namespace tb {

class SpriteRenderer : public Component {
public:
    static const char* className() { return "SpriteRenderer"; }
    static void describe(ScriptClass<SpriteRenderer>& c) {
        c.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
    }

    SpriteRef sprite;
    glm::vec4 color{1.0f};

    bool visible() const { return isActiveAndEnabled() && sprite.isSet(); }
};

}  // namespace tb
