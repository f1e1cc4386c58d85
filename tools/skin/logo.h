#pragma once
// The title: the game's name set in the skin's font, gold with a dark outline
// and a shadow, over a wave.
#include "paint.h"

#include "platform/device/result.h"

#include <string>

namespace tb::skin {

// The colours it is painted in: the sprite's role, and these of the palette.
constexpr const char* kLogoColours[] = {"outline", "sea", "light"};

// Fails, saying why, when the font file cannot be read or the palette lacks
// one of the logo's colours.
Result<Picture> paintLogo(const Skin& skin, const SkinSprite& sprite, const std::string& fontPath);

}  // namespace tb::skin
