#pragma once
// The title: the game's name set in the skin's font, gold with a dark outline
// and a shadow, over a wave.
#include "paint.h"

#include <optional>
#include <string>

namespace tb::skin {

// Empty when the font file cannot be read.
std::optional<Picture> paintLogo(const Skin& skin, const SkinSprite& sprite, const std::string& fontPath);

}  // namespace tb::skin
