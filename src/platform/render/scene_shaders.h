#pragma once
// GLSL ES 3.00 sources of the water scene (without their #version line).
#include <string>

namespace tb::shaders {

std::string objectVertex();
std::string objectFragment();
std::string skyVertex();
std::string skyFragment();
std::string waterVertex();
std::string waterFragment();
std::string shaftVertex();
std::string shaftFragment();

}  // namespace tb::shaders
