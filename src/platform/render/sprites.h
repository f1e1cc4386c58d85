#pragma once
// Sprites made in code, one per name, picked by what the name says:
// lock icons, circles (the joystick's base and knob), stars, and for anything
// else a rounded panel whose hue comes from the name, so different buttons
// differ. Made on first use.
#include "platform/render/gl_api.h"
#include "platform/render/ui_atlas.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

enum class SpriteShape { Panel, Circle, Ring, Lock, Star };

SpriteShape spriteShapeFor(std::string_view name);
// RGBA pixels, `size` by `size`, of a sprite of that shape and name.
std::vector<std::uint8_t> paintSprite(SpriteShape shape, std::string_view name, int size);

// Each sprite takes a cell of the UI atlas; once the atlas is full, a
// texture of its own.
class Sprites {
public:
    Sprites(const GlApi& gl, UiAtlas& atlas) : gl_(gl), atlas_(atlas) {}
    ~Sprites();
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;

    const AtlasRegion& region(const std::string& name);

private:
    const GlApi& gl_;
    UiAtlas& atlas_;
    std::map<std::string, AtlasRegion, std::less<>> regions_;
    std::vector<GLuint> ownTextures_;
};

}  // namespace tb
