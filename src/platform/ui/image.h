#pragma once
// A UI image: a sprite by name (the window build makes sprites in code), an
// override sprite that scripts set, a tint, and whether it catches taps.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb {

struct SpriteRef {
    static const char* assetKind() { return "sprite"; }
    std::string name;
    bool isSet() const { return !name.empty(); }
};

class Image : public Component {
public:
    static const char* className() { return "Image"; }
    static void describe(ScriptClass<Image>& c) {
        c.field("sprite", &Image::sprite).field("color", &Image::color).field("raycastTarget", &Image::raycastTarget);
    }

    SpriteRef sprite;
    SpriteRef overrideSprite;  // shown instead of `sprite` when set
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // a panel with an image blocks taps to what lies below

    const SpriteRef& shown() const { return overrideSprite.isSet() ? overrideSprite : sprite; }
    void setNativeSize() { nativeSizeRequested = true; }
    bool nativeSizeRequested = false;
};

}  // namespace tb
