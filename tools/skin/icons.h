#pragma once
// The symbols painted on icon buttons ("pause", "sound", "shark", ...), as
// signed distances, so they come out smooth at any size.
#include <glm/vec2.hpp>

#include <string_view>

namespace tb::skin {

// Whether `name` is a symbol this tool can paint.
bool knownIcon(std::string_view name);

// Signed distance from `p` (the sprite's square as [-1, 1], y down) to the
// symbol's outline: negative inside.
float iconDistance(std::string_view name, glm::vec2 p);

}  // namespace tb::skin
