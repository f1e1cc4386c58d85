#pragma once
// GLSL ES 3.00 sources of the water scene (without their #version line).
#include <string>

namespace tb::shaders {

// Which side of the water surface the eye is on.
enum class EyeSide { Under, Above };

std::string objectVertex(EyeSide side);
std::string objectFragment(EyeSide side);
std::string skyVertex();
std::string skyFragment(EyeSide side);
std::string waterVertex(EyeSide side);
std::string waterFragment();
std::string shaftVertex();
std::string shaftFragment(EyeSide side);

}  // namespace tb::shaders
