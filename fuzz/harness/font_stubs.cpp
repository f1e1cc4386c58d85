// The font code of the renderer, built for the font's fuzz target, calls the
// atlas and the batch only to draw; the target measures and wraps, so these
// stand in and are never reached.
#include "harness/require.h"
#include "platform/render/ui_atlas.h"
#include "platform/render/ui_batch.h"

namespace tb {

AtlasRegion UiAtlas::setFont(const std::uint8_t*) {
    fuzz::require(false, "the font target draws nothing");
    return {};
}

void UiBatch::quad(GLuint, glm::vec2, glm::vec2, glm::vec2, glm::vec2, glm::vec4, float) {
    fuzz::require(false, "the font target draws nothing");
}

}  // namespace tb
