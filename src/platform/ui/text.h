#pragma once
// A UI text. The window build draws it; headless it is what `print text` reads.
// Its words come from the string tables (ui/string_tables.h): by `key`, or,
// where a scene writes the English itself, by the key of that English.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec4.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tb {

class Text : public Component {
public:
    static const char* className() { return "Text"; }
    static void describe(ScriptClass<Text>& c) {
        c.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("key", &Text::key);
    }

    std::string text;
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
    // The string-table key of `text`; empty: found from the English, or none
    // (numbers, names: shown as written).
    std::string key;

    // Kept by the localizer (ui/localize.h): the places a scene's English
    // filled, the words it put here last and the size before the text scale.
    // A script that writes its own words or size over them keeps them.
    struct Localized {
        bool looked = false;
        std::vector<std::pair<std::string, std::string>> args;
        std::string shown;
        float baseSize = 0.0f, shownSize = 0.0f;
    } localized;
};

}  // namespace tb
