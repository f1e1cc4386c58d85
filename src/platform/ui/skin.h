#pragma once
// The UI skin as data: assets/ui/skin.toml names the font, the colours by
// role, the looks (how a kind of sprite is drawn and sliced) and every
// sprite the scenes use. The renderer reads the slices and the font; the
// skin tool (tools/skin) paints the PNGs from the same table, so a sprite's
// file, role and look cannot drift apart.
#include "platform/device/result.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>

namespace tb {

struct SkinLook {
    int slice = 0;  // image pixels kept unstretched at each edge (0: stretched whole)
};

struct SkinSprite {
    std::string look;  // a key of Skin::looks
    std::string role;  // a key of Skin::palette, or empty where the look has its own colours
    std::string icon;  // the symbol painted on it, or empty
};

struct Skin {
    std::string font;                                       // relative to the data folder
    std::map<std::string, glm::vec3, std::less<>> palette;  // 0..1 sRGB
    std::map<std::string, float, std::less<>> textSizes;    // reference pixels, by role
    std::map<std::string, int, std::less<>> shape;          // radius, outline, shadow (image pixels)
    std::map<std::string, SkinLook, std::less<>> looks;
    std::map<std::string, SkinSprite, std::less<>> sprites;

    // The colour a sprite's body shows, when its role gives one.
    const glm::vec3* fillOf(const std::string& sprite) const;
    // Image pixels kept at each edge when the sprite is stretched (0: none).
    int sliceOf(const std::string& sprite) const;
};

// Where the skin's table lives under the data folder.
constexpr const char* kSkinFile = "assets/ui/skin.toml";

// The sprite's file relative to the data folder: a sprite is its name.
std::string spriteFile(const std::string& name);

// Reads `dataDir`/assets/ui/skin.toml; an error names the file and line.
Result<Skin> loadSkin(const std::string& dataDir);
Result<Skin> parseSkin(const std::string& text, const std::string& fileName);

// Empty when the sprite's PNG is there and readable; else what is wrong with it.
std::string spriteProblem(const std::string& dataDir, const std::string& name);

}  // namespace tb
