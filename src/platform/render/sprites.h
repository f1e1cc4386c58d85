#pragma once
// Sprites made in code, one texture per name, picked by what the name says:
// lock icons, circles (the joystick's base and knob), stars, and for anything
// else a rounded panel whose hue comes from the name, so different buttons
// differ. Made on first use.
#include "platform/render/gl_api.h"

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

class Sprites {
public:
    explicit Sprites(const GlApi& gl) : gl_(gl) {}
    ~Sprites();
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;

    GLuint texture(const std::string& name);

private:
    const GlApi& gl_;
    std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace tb
