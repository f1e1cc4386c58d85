#pragma once
// A fingerprint of what the next frame would show, apart from the scene's
// clock (the waves and the tails, which move by it): what the renderer reads
// from the world, the pointer, the stick and the ads' layout. Two frames with
// the same fingerprint and the same scene time look alike, so the second need
// not be drawn. A field the renderer starts to read belongs here as well.
#include "platform/ads/ad_overlay.h"
#include "platform/render/ui_renderer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace tb {

class World;

std::uint64_t frameLookOf(const World& world, glm::ivec2 drawable, const PointerLook& pointer, const StickLook& stick,
                          const std::vector<sdk::AdOverlayItem>& ads);

}  // namespace tb
