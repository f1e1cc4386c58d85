#pragma once
// White symbols drawn onto HUD and icon sprites ("hud_pause", "hud_sound_on",
// "icon_skip_round", ...), chosen by the words of the name, so the game's
// small buttons say what they do without a label.
#include <glm/vec2.hpp>

#include <string_view>

namespace tb {

enum class Icon {
    None, Pause, Play, Skip, Sound, Mute, Close, Check, Home, Restart, Back, Camera, Swimmer,
    Dive, Surface, Shark, Crocodile,
};

// None unless the name starts with "hud_", "icon_" or "btn_" and names a symbol.
Icon iconFor(std::string_view spriteName);

// Signed distance from `p` (the sprite's square as [-1, 1], y down) to the
// symbol's outline: negative inside.
float iconDistance(Icon icon, glm::vec2 p);

}  // namespace tb
