#pragma once
// A UI text. The window build draws it; headless it is what `print text` reads.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb {

class Text : public Component {
public:
    static const char* className() { return "Text"; }
    static void describe(ScriptClass<Text>& c) {
        c.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
    }

    std::string text;
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
};

}  // namespace tb
