#pragma once
// Text standing in the 3D scene (a sign, a dialog on the level board), as
// opposed to UI text on the screen. The window build draws it; headless it is
// only kept, for scripts and tests to read.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb {

class TextMesh : public Component {
public:
    static const char* className() { return "TextMesh"; }
    static void describe(ScriptClass<TextMesh>& c) {
        c.field("text", &TextMesh::text)
            .field("characterSize", &TextMesh::characterSize)
            .field("color", &TextMesh::color);
    }

    std::string text;
    float characterSize = 1.0f;  // world units per character height
    glm::vec4 color{1.0f};
    // Kept by the localizer (ui/localize.h): the English it was built with
    // and the words it put here last.
    std::string english, shown;
};

}  // namespace tb
